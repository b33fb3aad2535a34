// The shell verb that puts the editor on the context menu of every file.
#pragma once

#include "editor/registry.h"

#include <string>

namespace tollex::editor {

inline constexpr char kVerbKey[] = "*\\shell\\change_file_attr_and_time";
inline constexpr char kVerbCommandKey[] = "*\\shell\\change_file_attr_and_time\\command";

// "<program>" "%1": the program's path kept whole between quotation marks.
std::string VerbCommandLine(const std::string& programPath);

// Writes the verb's menu text and command line under HKEY_CLASSES_ROOT, whether or not they
// exist. A failed write throws ERegistryException and writes nothing more.
void RegisterVerb(RegistryApi& api, const std::string& programPath);
// Deletes the verb's key with everything below it; silent whatever happens.
void RemoveVerb(RegistryApi& api);

} // namespace tollex::editor
