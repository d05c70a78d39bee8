#pragma once

// Opens the name and address search window (one program-wide window), after installing the
// address-book program's side of what the window reaches above it.
void OpenNameAdrsSearch();
// The open search window (if any) takes the environment's new search areas, history count and
// list colour.
void ApplyEnvironmentToSearchWindow(bool AreasChanged, bool HistoryCountChanged,
                                    bool ListColorChanged);
