#pragma once

#include "layouts/CharacterMap.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace tessora {

// The maps built for each ordered pair of layout ids, kept for the life of the process:
// building them costs 512 key translations and every finished word needs them. Entries
// are immutable and shared, so a hit costs no copy.
class CharacterMapCache {
public:
    std::shared_ptr<const CharacterMaps> find(const std::string& idA, const std::string& idB) const;
    // Replaces an entry stored meanwhile by another builder of the same pair.
    void store(const std::string& idA, const std::string& idB, std::shared_ptr<const CharacterMaps> maps);

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const CharacterMaps>, std::less<>> entries_;
};

}  // namespace tessora
