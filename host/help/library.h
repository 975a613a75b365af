// The help library: a text file of panels, each with a numeric id, a title
// and Markdown text, linking to each other with [text](panel:ID).
//
//   @help-library 1
//   @panel 1000 Bar graph
//   Markdown text ... [the line graph](panel:1010) ...
//   @panel 1010 Line graph
//   ...
//   @end
//
// Lines that start with "@" are directives; "@note ..." is a comment. The
// file must be valid UTF-8 and end with "@end", so a cut-off file is caught.
// Panel id 0 is reserved for the help manager's own panel on using help,
// which any panel may link to as panel:0.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>

#include "host/types.h"

namespace host::help {

inline constexpr USHORT kUsingHelpPanel = 0;

struct Panel {
    USHORT id = 0;
    QString title;
    QString markdown;
};

struct Library {
    std::map<USHORT, Panel> panels;  // ordered by id
};

// Either a library or the first error, as "<file>:<line>: <what>".
struct ParseResult {
    std::optional<Library> library;
    std::string error;
};

// fileName only labels the error messages.
ParseResult ParseLibrary(const QByteArray &bytes, const std::string &fileName);

// Reads and parses a file; a missing, unreadable or oversized file is an
// error like a parse error.
ParseResult LoadLibraryFile(const std::string &path);

}  // namespace host::help
