// The foreground window on Windows: GetForegroundWindow names it, its class
// name and title describe it, FindWindow and SetForegroundWindow bring it back.
#include "platform/qtdesktop.h"

#include <windows.h>

#include <string>

namespace {

class Win32Desktop final : public QtDesktop
{
public:
    WindowRef foregroundWindow() const override
    {
        HWND w = GetForegroundWindow();
        if (!w)
            return {};
        wchar_t className[225] = {};
        GetClassNameW(w, className, 225);
        const int length = GetWindowTextLengthW(w);
        std::wstring title(size_t(length) + 1, L'\0');
        GetWindowTextW(w, title.data(), length + 1);
        return {QString::fromWCharArray(className), QString::fromWCharArray(title.c_str())};
    }

    bool activateWindow(const WindowRef &window) override
    {
        HWND w = FindWindowW(reinterpret_cast<LPCWSTR>(window.windowClass.utf16()),
                             reinterpret_cast<LPCWSTR>(window.title.utf16()));
        return w && SetForegroundWindow(w);
    }
};

} // namespace

Desktop *createSystemDesktop()
{
    return new Win32Desktop;
}
