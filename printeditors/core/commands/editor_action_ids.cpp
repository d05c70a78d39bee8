/*
 * Maps each TActionId to its enumerator's spelling from the same list; an id outside it throws
 * std::out_of_range.
 */
#include "printeditors/core/commands/editor_action_ids.h"

#include <array>

namespace {

constexpr std::array ActionNames = {
#define ZELMOT_EDITOR_ACTION_NAME(name) #name,
    ZELMOT_EDITOR_ACTIONS(ZELMOT_EDITOR_ACTION_NAME)
#undef ZELMOT_EDITOR_ACTION_NAME
};

} // namespace

QString ActionName(TActionId id) {
    return QString::fromLatin1(ActionNames.at(static_cast<std::size_t>(id)));
}
