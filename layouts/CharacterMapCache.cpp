/*
 * Guards one table of shared maps with a mutex, taking the ids in order, so A with B and B with A
 * are separate entries.
 */
#include "layouts/CharacterMapCache.h"

namespace tessora {

std::shared_ptr<const CharacterMaps> CharacterMapCache::find(const std::string& idA, const std::string& idB) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(std::pair{idA, idB});
    // The returned pointer keeps its maps alive even if store replaces the entry.
    return found == entries_.end() ? nullptr : found->second;
}

void CharacterMapCache::store(const std::string& idA, const std::string& idB,
                              std::shared_ptr<const CharacterMaps> maps) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(std::pair{idA, idB}, std::move(maps));
}

}  // namespace tessora
