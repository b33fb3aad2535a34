#include "editor/verb_registration.h"

namespace tollex::editor {

std::string VerbCommandLine(const std::string& programPath) {
    return "\"" + programPath + "\" \"%1\"";
}

void RegisterVerb(RegistryApi& api, const std::string& programPath) {
    TRegistry reg(api);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    // Whether a key opened is not asked: the write into a key that is not open fails.
    reg.OpenKey(kVerbKey, true);
    reg.WriteString("", "修改文件的属性和时间");
    reg.CloseKey();
    reg.OpenKey(kVerbCommandKey, true);
    reg.WriteString("", VerbCommandLine(programPath));
    reg.CloseKey();
}

void RemoveVerb(RegistryApi& api) {
    TRegistry reg(api);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    reg.DeleteKey(kVerbKey);
}

} // namespace tollex::editor
