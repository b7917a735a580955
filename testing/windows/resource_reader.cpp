// Prints what the Windows API reads from a program's resources: its version block, through
// GetFileVersionInfoW and VerQueryValueW, and its application manifest, through FindResourceW. Test-only:
// a Windows build's tests run it under Wine and compare its lines with their own.
//
//   resource_reader PROGRAM.exe
//
// Writes UTF-8 lines `name=value`: the fixed FileVersion and ProductVersion as four numbers, the
// Translation as language and code page in hex, each string of the version block (`(absent)` for one that
// is not there), then `Manifest=` and the manifest's bytes. Exits 0, or 1 when a part cannot be read.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void WriteUtf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring FourNumbers(DWORD most, DWORD least) {
  return std::to_wstring(HIWORD(most)) + L"." + std::to_wstring(LOWORD(most)) + L"." +
         std::to_wstring(HIWORD(least)) + L"." + std::to_wstring(LOWORD(least));
}

// Prints the version block; false when the program has none.
bool PrintVersionBlock(const std::wstring& program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) {
    return false;
  }
  std::vector<unsigned char> block(size);
  if (GetFileVersionInfoW(program.c_str(), 0, size, block.data()) == 0) {
    return false;
  }
  void* value = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\", &value, &length) == 0 || length < sizeof(VS_FIXEDFILEINFO)) {
    return false;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  WriteUtf8(L"FixedFileVersion=" + FourNumbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS) + L"\n");
  WriteUtf8(L"FixedProductVersion=" + FourNumbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS) +
            L"\n");

  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) == 0 || length < 4) {
    return false;
  }
  const auto* translation = static_cast<const WORD*>(value);
  wchar_t language[9] = {};
  std::swprintf(language, 9, L"%04X%04X", translation[0], translation[1]);
  WriteUtf8(std::wstring(L"Translation=") + language + L"\n");

  for (const wchar_t* name : {L"FileDescription", L"FileVersion", L"InternalName", L"OriginalFilename",
                              L"ProductName", L"ProductVersion", L"LegalCopyright", L"CompanyName"}) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
    std::wstring text = L"(absent)";
    if (VerQueryValueW(block.data(), path.c_str(), &value, &length) != 0 && length > 0) {
      text = static_cast<const wchar_t*>(value);
    }
    WriteUtf8(std::wstring(name) + L"=" + text + L"\n");
  }
  return true;
}

// Prints the application manifest, resource type 24 and id 1; false when the program has none.
bool PrintManifest(const std::wstring& program) {
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    return false;
  }
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = resource == nullptr ? nullptr : LoadResource(module, resource);
  const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
  if (bytes != nullptr) {
    WriteUtf8(L"Manifest=");
    std::fwrite(bytes, 1, SizeofResource(module, resource), stdout);
  }
  FreeLibrary(module);
  return bytes != nullptr;
}

}  // namespace

int main() {
  // The lines as written, with no CR added before each LF.
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  // The path as UTF-16, from the wide command line: the narrow argv holds only what the ANSI code page can
  // spell, which may not be every character of a folder's name.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 2) {
    std::fputs("usage: resource_reader PROGRAM.exe\n", stderr);
    return 1;
  }
  const std::wstring program = argv[1];
  LocalFree(argv);

  if (!PrintVersionBlock(program)) {
    std::fputs("resource_reader: no version block\n", stderr);
    return 1;
  }
  if (!PrintManifest(program)) {
    std::fputs("resource_reader: no application manifest\n", stderr);
    return 1;
  }
  return 0;
}
