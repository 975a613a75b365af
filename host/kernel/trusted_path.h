// Whether a program may be handed to pkexec: what runs as root must be a
// file that nobody but root can change or replace.
#pragma once

#include <sys/types.h>

#include <string>

namespace host::detail {

// True when path names a regular file that only owner (or root) can change
// or replace: the file and every directory above it, up to "/", are owned by
// owner or root, and neither group nor others may write the file or any of
// those directories. A directory that others may write is accepted only
// with the sticky bit (as /tmp): there an entry can be removed or renamed
// by its own owner alone, and the entry below is held to these rules too.
// A symbolic link anywhere on the path is refused: path must be resolved.
// Otherwise why (when given) says which part fails.
bool OnlyOwnerCanChange(const std::string &path, uid_t owner, std::string *why = nullptr);

}  // namespace host::detail
