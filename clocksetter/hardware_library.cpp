#include "clocksetter/hardware_library.h"

#include "win32/module_path.h"

CHardwareLibrary::CHardwareLibrary()
    // The path is read whole, however long: a cut path would name a wrong folder.
    : CHardwareLibrary(CString(tollex::win::ModuleFileName(nullptr))) {}

CHardwareLibrary::CHardwareLibrary(const CString& programPath)
    : m_strFolder(FolderOf(programPath)) {}

CHardwareLibrary::~CHardwareLibrary() {
    ReleaseProtocol();
    m_hModule.reset(); // FreeLibrary only after the object's Release has returned
}

CString CHardwareLibrary::FolderOf(const CString& programPath) {
    const int slash = programPath.ReverseFindAfterFirst('\\');
    return slash < 0 ? programPath : programPath.Left(slash + 1);
}

BOOL CHardwareLibrary::Load(int option) {
    if (m_pProtocol)
        return TRUE;
    // Without the program's own folder there is no full path to load from, and a bare name
    // would let the system search other folders for a Hardware.dll.
    if (m_strFolder.IsEmpty())
        return FALSE;
    if (!m_hModule) {
        const CString path = m_strFolder + kHardwareLibraryName;
        m_hModule.reset(LoadLibraryA(path));
    }
    if (!m_hModule)
        return FALSE;
    // GetProcAddress returns a generic entry; the export's real type is CreateProtocolFn.
    const FARPROC entry = GetProcAddress(m_hModule.get(), kCreateProtocolName);
    const auto create = reinterpret_cast<CreateProtocolFn>(reinterpret_cast<void*>(entry));
    if (!create)
        return FALSE;
    m_pProtocol = create(option);
    return m_pProtocol != nullptr;
}

void CHardwareLibrary::ReleaseProtocol() {
    if (!m_pProtocol)
        return;
    CProtocol* protocol = m_pProtocol;
    m_pProtocol = nullptr;
    protocol->table->Release(protocol);
}

void CHardwareLibrary::SetSearchOption(int option) {
    if (m_pProtocol)
        m_pProtocol->table->SetSearchOption(m_pProtocol, option);
}

int CHardwareLibrary::Search() {
    return m_pProtocol ? m_pProtocol->table->Search(m_pProtocol) : 0;
}

int CHardwareLibrary::GetDeviceCount() {
    return m_pProtocol ? m_pProtocol->table->GetDeviceCount(m_pProtocol) : 0;
}

int CHardwareLibrary::Prepare() {
    return m_pProtocol ? m_pProtocol->table->Prepare(m_pProtocol) : 0;
}

int CHardwareLibrary::SendCommand(int index, const unsigned char* data, int length, int command,
                                  unsigned char* output) {
    return m_pProtocol
               ? m_pProtocol->table->SendCommand(m_pProtocol, index, data, length, command, output)
               : 0;
}
