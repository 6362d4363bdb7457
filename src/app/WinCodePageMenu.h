// The ANSI code page chosen in the native main window: a submenu of the
// context menus opened on the ANSI group, the one in use checked, and named
// in the group's tooltip. A choice
// takes effect at once (the text is converted again, as typing in the text
// box does) and is kept for the next runs in the registry.
#pragma once

#include <optional>
#include <string>

namespace win32 {
class NativeWindow;
}

namespace winapp {

// Where the choice is kept, under HKEY_CURRENT_USER.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Bitwright";
inline constexpr wchar_t kCodePageValue[] = L"AnsiCodePage";

// Adds the submenu to the window's context menus, and the group's tooltip.
void AttachCodePageMenu(win32::NativeWindow& window);
// Makes the code page the ANSI one, keeps it, and converts the window's
// text again.
void ChooseCodePage(win32::NativeWindow& window, unsigned codePage);

// "936 简体中文 (GBK)" in the window's language; a page not offered shows
// its number only.
std::u16string CodePageTitle(unsigned codePage);
// What the group's tooltip says: "ANSI 代码页：936 简体中文 (GBK)" in the
// window's language.
std::u16string InUseText();

// The choice of an earlier run; nothing when none was made, or when the
// value kept is not a code page the converters know, which `ignored` then
// explains.
std::optional<unsigned> SavedAnsiCodePage(std::u16string* ignored = nullptr);
void SaveAnsiCodePage(unsigned codePage);

}  // namespace winapp
