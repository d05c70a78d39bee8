/*
 * Defines the action ids with a list macro. ZELMOT_EDITOR_ACTIONS takes one macro and applies it
 * to each action name in turn, so the same list can be expanded into different code. Here it
 * expands into the enumerators of TActionId; the source file expands it again into string literals
 * for ActionName. Because both expansions walk the one list in the same order, an enumerator's
 * value is also its index into the name table. Adding a name to the list therefore gives it both
 * an id and a name at once.
 */
#pragma once

#include <QString>

// Every action of the print editors, named once. The action table's rows, the menus and
// toolbars, the command tables, the window's handlers and every look-up name an action by its
// enumerator, so a misspelt name does not compile; the enumerator's name is the action's
// object name. The zoom items and the grid sizes follow each other in their menus' order.
#define ZELMOT_EDITOR_ACTIONS(ACTION)                                                              \
    ACTION(actNew)                                                                                 \
    ACTION(actOpen)                                                                                \
    ACTION(actRecent)                                                                              \
    ACTION(actClose)                                                                               \
    ACTION(actSave)                                                                                \
    ACTION(actSaveAs)                                                                              \
    ACTION(actPrint)                                                                               \
    ACTION(actPrintSet)                                                                            \
    ACTION(actExit)                                                                                \
    ACTION(actUndo)                                                                                \
    ACTION(actRedo)                                                                                \
    ACTION(actMoveData)                                                                            \
    ACTION(actFirst)                                                                               \
    ACTION(actPrior)                                                                               \
    ACTION(actNext)                                                                                \
    ACTION(actLast)                                                                                \
    ACTION(actEditData)                                                                            \
    ACTION(actSenderEdit)                                                                          \
    ACTION(actSender)                                                                              \
    ACTION(actSenderLayout)                                                                        \
    ACTION(actBarcodeSet)                                                                          \
    ACTION(actAdditionSet)                                                                         \
    ACTION(actCopy)                                                                                \
    ACTION(actPaste)                                                                               \
    ACTION(actDelete)                                                                              \
    ACTION(actIllust)                                                                              \
    ACTION(pmiIllustDef)                                                                           \
    ACTION(actIllustSet)                                                                           \
    ACTION(actWordSet)                                                                             \
    ACTION(actWord)                                                                                \
    ACTION(actFigure)                                                                              \
    ACTION(actQRCode)                                                                              \
    ACTION(actWordEdit)                                                                            \
    ACTION(actFigureSet)                                                                           \
    ACTION(actQRCodeSet)                                                                           \
    ACTION(actBackImage)                                                                           \
    ACTION(pmiBackClear)                                                                           \
    ACTION(actSenderSet)                                                                           \
    ACTION(pmiSenderDef)                                                                           \
    ACTION(actFormat)                                                                              \
    ACTION(actFont)                                                                                \
    ACTION(actDetail)                                                                              \
    ACTION(actDataForm)                                                                            \
    ACTION(actRectPos)                                                                             \
    ACTION(actPaperCenterV)                                                                        \
    ACTION(actPaperCenterH)                                                                        \
    ACTION(actPaperCenter)                                                                         \
    ACTION(actEqualPaperH)                                                                         \
    ACTION(actEqualPaperV)                                                                         \
    ACTION(actEqualEndsH)                                                                          \
    ACTION(actEqualEndsV)                                                                          \
    ACTION(actRectUnite)                                                                           \
    ACTION(actRectTop)                                                                             \
    ACTION(actRectBottom)                                                                          \
    ACTION(actRectRight)                                                                           \
    ACTION(actRectLeft)                                                                            \
    ACTION(actRectCenterV)                                                                         \
    ACTION(actRectCenterH)                                                                         \
    ACTION(actRectCenter)                                                                          \
    ACTION(actRectWidth)                                                                           \
    ACTION(actRectHeight)                                                                          \
    ACTION(actRectSize)                                                                            \
    ACTION(actZOrder)                                                                              \
    ACTION(actTop)                                                                                 \
    ACTION(actUp)                                                                                  \
    ACTION(actDown)                                                                                \
    ACTION(actBottom)                                                                              \
    ACTION(actDefaultLayout)                                                                       \
    ACTION(mmiRatio)                                                                               \
    ACTION(mmiRatio0)                                                                              \
    ACTION(mmiRatio1)                                                                              \
    ACTION(mmiRatio2)                                                                              \
    ACTION(mmiRatio3)                                                                              \
    ACTION(mmiRatio4)                                                                              \
    ACTION(mmiRatio5)                                                                              \
    ACTION(mmiRatio6)                                                                              \
    ACTION(mmiRatio7)                                                                              \
    ACTION(actPrintRange)                                                                          \
    ACTION(actGrid)                                                                                \
    ACTION(actGridNone)                                                                            \
    ACTION(actGridSmall)                                                                           \
    ACTION(actGridNomal)                                                                           \
    ACTION(actGridBig)                                                                             \
    ACTION(actAdjustGrid)                                                                          \
    ACTION(mmiToolBar)                                                                             \
    ACTION(actAdrsList)                                                                            \
    ACTION(actAdrsView)                                                                            \
    ACTION(mmiShowMenu)

// A scoped enumeration over int: its enumerators do not convert implicitly, so indexing the name
// table needs an explicit cast, and none of these names leak into the surrounding scope. Values
// run from 0 in list order with no gaps: actNew is 0, actOpen 1, actRecent 2, and so on, with
// mmiShowMenu last. Inserting, removing or reordering a list entry renumbers every enumerator
// after it. Any integer stored outside the program, or code relying on a numeric value rather than
// the name, would then see a different action.
enum class TActionId : int {
// The helper turns each list entry into one enumerator followed by a comma; a comma after the last
// enumerator is allowed in an enum. For example, ACTION(actOpen) becomes "actOpen," and gets value
// 1 because it is second in the list. Each entry is used as written as an identifier, so it must
// be a valid C++ name. A name listed twice fails to compile as a redeclared enumerator.
#define ZELMOT_EDITOR_ACTION_ENUMERATOR(name) name,
    // This expansion fixes the enumerators' order. The source's string table expands the same
    // list, so ActionName(TActionId::actSave) reads entry 4 and yields "actSave". The helper is
    // undefined right after use so that its name stays free for other expansions of the list.
    ZELMOT_EDITOR_ACTIONS(ZELMOT_EDITOR_ACTION_ENUMERATOR)
#undef ZELMOT_EDITOR_ACTION_ENUMERATOR
};

// The action's object name: its enumerator's name.
QString ActionName(TActionId id);
