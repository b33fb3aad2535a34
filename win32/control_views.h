// Non-owning views of a Unicode window's controls: a control's HWND (its parent destroys it)
// with one short call per message. Cheap to make and copy; a view of null does nothing.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

namespace tollex::win {

class ControlView {
public:
    explicit ControlView(HWND control = nullptr) : hwnd_(control) {}
    HWND Handle() const { return hwnd_; }

    std::wstring Text() const {
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    void SetText(const wchar_t* text) const { ::SetWindowTextW(hwnd_, text); }
    void Enable(bool enable) const { ::EnableWindow(hwnd_, enable); }
    void Show(bool show) const { ::ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE); }

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(hwnd_, message, wParam, lParam);
    }

private:
    HWND hwnd_;
};

// A push button, check box or option button.
class ButtonView : public ControlView {
public:
    using ControlView::ControlView;
    bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) const {
        Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    }
};

class EditView : public ControlView {
public:
    using ControlView::ControlView;
    // The most characters the user can type.
    void SetLimit(int characters) const { Send(EM_SETLIMITTEXT, static_cast<WPARAM>(characters)); }
    // The number its digits make (at most nine of them); anything else in it (pasted) is passed over.
    long long Digits() const {
        long long value = 0;
        for (wchar_t c : Text())
            if (c >= L'0' && c <= L'9' && value < 100'000'000)
                value = value * 10 + (c - L'0');
        return value;
    }
};

// The arrows beside a number field (msctls_updown32), with the field as its buddy.
class UpDownView : public ControlView {
public:
    using ControlView::ControlView;
    void SetBuddy(HWND buddy) const { Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)); }
    void SetRange(int lowest, int highest) const {
        Send(UDM_SETRANGE32, static_cast<WPARAM>(lowest), highest);
    }
    int Lowest() const {
        int lowest = 0;
        Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest), 0);
        return lowest;
    }
    int Highest() const {
        int highest = 0;
        Send(UDM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&highest));
        return highest;
    }
    // Sets it in range; with UDS_SETBUDDYINT the buddy shows it.
    void SetPosition(int position) const { Send(UDM_SETPOS32, 0, position); }
    int Position() const { return static_cast<int>(Send(UDM_GETPOS32)); }
};

// A date-time picker (SysDateTimePick32). Its time is there while it is checked; only a
// picker with DTS_SHOWNONE can be unchecked.
class DateTimePickerView : public ControlView {
public:
    using ControlView::ControlView;
    void SetFormat(const wchar_t* format) const {
        Send(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format));
    }
    std::optional<SYSTEMTIME> Time() const {
        SYSTEMTIME time{};
        if (Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
            return std::nullopt;
        return time;
    }
    // Sets it (nothing unchecks it); Wine refuses GDT_NONE with no time, so one always is.
    void SetTime(const std::optional<SYSTEMTIME>& time) const {
        const SYSTEMTIME given = time.value_or(SYSTEMTIME{});
        Send(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(&given));
    }
};

class ProgressView : public ControlView {
public:
    using ControlView::ControlView;
    // From 0 to `highest`.
    void SetRange(std::size_t highest) const {
        Send(PBM_SETRANGE32, 0, static_cast<LPARAM>(highest));
    }
    void SetPosition(std::size_t position) const { Send(PBM_SETPOS, position); }
    std::size_t Position() const { return static_cast<std::size_t>(Send(PBM_GETPOS)); }
};

// A drop-down list (CBS_DROPDOWNLIST).
class ComboView : public ControlView {
public:
    using ControlView::ControlView;
    void Clear() const { Send(CB_RESETCONTENT); }
    void Add(const wchar_t* text) const { Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    std::wstring ItemText(int index) const {
        const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0)
            return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got =
            Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    }
    // -1 for none.
    int Selection() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void Select(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
};

} // namespace tollex::win
