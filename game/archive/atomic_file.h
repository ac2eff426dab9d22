#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace wb {

// Replaces the file at `target` with `bytes` so that a crash or power loss at
// any moment leaves either the complete old file or the complete new one.
//
// The bytes go to a temporary file beside the target (its name plus ".tmp"),
// which is flushed to disk and then renamed over the target; the folder is
// flushed last so the rename itself is durable. On any error the temporary
// file is removed, the old file is left as it was, and false is returned;
// `error`, when given, then names the reason (no space, not a folder, ...).
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::error_code* error = nullptr);

// The temporary file ReplaceFileAtomically writes before the rename.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

}  // namespace wb
