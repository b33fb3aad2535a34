#include "clocksetter/clock_setter.h"

#include <ctime>

#include "clocksetter/message_table.h"
#include "clocksetter/system_message_box.h"
#include "clocksetter/logic/time_payload.h"

namespace {

void Report(const CMessageTable& table, const CString& text, int caption) {
    ShowSystemMessageBox(text, table.m_strCaption[caption], table.m_nCodePage);
}

} // namespace

CClockSetter::CClockSetter() : m_bBound(m_library.Load(0)) {}

CClockSetter::CClockSetter(const CString& programPath)
    : m_library(programPath), m_bBound(m_library.Load(0)) {}

int CClockSetter::FindDevice() {
    if (!m_bBound)
        return 0;
    m_library.SetSearchOption(1);
    m_library.Search();
    return m_library.GetDeviceCount();
}

void CClockSetter::SetDeviceTime() {
    // This moment's time, taken once; the time the search takes is not added.
    const std::time_t now = std::time(nullptr);
    SetDeviceTime(now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now));
}

void CClockSetter::SetDeviceTime(const std::tm* local) {
    const CMessageTable table;
    const auto record = tollex::LocalTimeRecordFrom(local);
    if (!record) {
        // Without a local time there is nothing right to send.
        Report(table, table.m_strMessage[CMessageTable::kMessageFailed],
               CMessageTable::kCaptionError);
        return;
    }
    tollex::CommandBuffer payload = tollex::PackTimePayload(*record);

    if (FindDevice() <= 0) {
        Report(table, table.m_strMessage[CMessageTable::kMessageNotFound],
               CMessageTable::kCaptionError);
        return;
    }
    m_library.Prepare();
    unsigned char output[tollex::kCommandOutputSize] = {};
    if (m_library.SendCommand(0, payload.data(), tollex::kTimePayloadLength,
                              tollex::kSetClockCommand, output) != 0) {
        CString text;
        text.Format(table.m_strMessage[CMessageTable::kMessageSucceeded], "");
        Report(table, text, CMessageTable::kCaptionSuccess);
    } else {
        Report(table, table.m_strMessage[CMessageTable::kMessageFailed],
               CMessageTable::kCaptionError);
    }
}
