// CString: the clock setter's one string type, a byte string in the texts' own code page,
// with the printf-style Format the program uses.
#pragma once

#include <string>

// Format's arguments checked against its format where the compiler can.
#if defined(__GNUC__)
#define TOLLEX_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((__format__(__printf__, formatIndex, firstArgument)))
#else
#define TOLLEX_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {} // NOLINT: converts like the original
    CString(std::string text) : m_str(std::move(text)) {}  // NOLINT

    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); } // NOLINT: hands itself to "A" calls
    const std::string& Str() const { return m_str; }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    // The first `count` bytes.
    CString Left(int count) const;
    // Index of the last character `ch` at index 1 or later, -1 if none; index 0 is never
    // examined. Two-byte characters of the system's code page are stepped over whole.
    int ReverseFindAfterFirst(char ch) const;

    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }

    // Replaces the contents with `format` filled in printf-style.
    void Format(const char* format, ...) TOLLEX_PRINTF_FORMAT(2, 3);

private:
    std::string m_str;
};
