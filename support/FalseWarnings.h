#pragma once

// GCC 12 with -O3 says a string literal joined to or assigned to a std::string may be
// copied over itself ("." + name, "#" + std::to_string(code), text = "b"): its bug 105329,
// a false positive of -Wrestrict inside the standard library's inlined code. The lines it
// names go between these two; nothing else is silenced, and no other compiler is told.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define TESSORA_GCC12_FALSE_RESTRICT_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define TESSORA_GCC12_FALSE_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define TESSORA_GCC12_FALSE_RESTRICT_BEGIN
#define TESSORA_GCC12_FALSE_RESTRICT_END
#endif
