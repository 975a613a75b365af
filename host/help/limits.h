// Limits of what a help library may hold, so that the help window shows any
// panel of a library the reader accepts in well under one frame (measured
// by bench/help). Qt lays out a paragraph of many lines, and a long list, in
// more than linear time.
#pragma once

#include <cstddef>

namespace host::help {

inline constexpr std::size_t kMaxLineBytes = 1024;
// Lines without a blank line between them: one paragraph, list or table.
inline constexpr int kMaxParagraphLines = 20;
inline constexpr int kMaxPanelLines = 80;
inline constexpr std::size_t kMaxPanelChars = 4096;
// Every '*', '_', '`' and '~' of a panel: each span of emphasis or code
// costs Qt about 40 us to lay out.
inline constexpr int kMaxEmphasisMarks = 200;
// Every '|' of a table line; Qt lays out each table at once.
inline constexpr int kMaxTableBars = 80;
inline constexpr std::size_t kMaxTitleChars = 60;
// The index lists every panel.
inline constexpr std::size_t kMaxPanels = 64;

}  // namespace host::help
