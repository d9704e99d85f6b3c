#pragma once

#include <cstddef>
#include <vector>

#include "engine/Action.h"

// Collects the parts of a composite action from an argument list; a trailing nullptr (as older
// call sites write it) is skipped.
namespace action_list {
inline void append(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
    if (action) list.push_back(action);
}
inline void append(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

// A missing part (say, the reverse of an absolute action) is left out rather than run.
inline std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) append(kept, action);
    return kept;
}

template <typename... Actions>
std::vector<FiniteTimeAction*> collect(Actions... actions) {
    std::vector<FiniteTimeAction*> list;
    list.reserve(sizeof...(actions));
    (append(list, actions), ...);
    return list;
}
}  // namespace action_list
