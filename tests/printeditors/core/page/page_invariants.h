#pragma once

#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

// The rules every page keeps between two commands: each frame on the page is a fixed frame of
// the active set, a free frame or the sender block, and none is there twice; each selected frame
// is on the page; the current index is -1 or names a selected frame; a hidden fixed frame is off
// the page and a free frame on it.
inline testing::AssertionResult PageKeepsItsRules(const TEditorPage& page) {
    const auto contains = [](const auto& list, const TDrawRect* frame) {
        return std::find(list.begin(), list.end(), frame) != list.end();
    };
    const std::vector<TDrawRect*> freeFrames = page.FreeFrames();
    const std::set<const TDrawRect*> free(freeFrames.begin(), freeFrames.end());
    for (const TDrawRect* frame : free)
        if (!page.IsOnPage(frame))
            return testing::AssertionFailure() << "a free frame is off the page";
    std::set<const TDrawRect*> seen;
    for (const TDrawRect* frame : page.ZOrder()) {
        if (!seen.insert(frame).second)
            return testing::AssertionFailure() << "a frame is on the page twice";
        const bool fixed = contains(page.FixedFrames(), frame);
        if (!fixed && !free.contains(frame) && frame != page.SenderBlock())
            return testing::AssertionFailure() << "a frame on the page belongs to no list";
        if (fixed && frame->GetVisible() == 0)
            return testing::AssertionFailure() << "a hidden fixed frame is on the page";
    }
    for (const TDrawRect* frame : page.Selection())
        if (!page.IsOnPage(frame))
            return testing::AssertionFailure() << "a selected frame is off the page";
    if (page.CurrentIndex() < -1 ||
        page.CurrentIndex() >= static_cast<int>(page.Selection().size()))
        return testing::AssertionFailure()
               << "the current index " << page.CurrentIndex() << " names no selected frame";
    return testing::AssertionSuccess();
}
