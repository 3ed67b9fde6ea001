// The version record of the executable.
#pragma once

/// File and product version, and the descriptive texts of the version record.
struct OvalithVersion {
    static constexpr int kMajor = 1, kMinor = 0, kPatch = 0, kBuild = 1;  ///< 1.0.0.1
    static constexpr const char* kFileVersion = "1.0.0.1";                ///< file version text
    static constexpr const char* kProductVersion = "1.0.0.1";             ///< product version text
    static constexpr const char* kInternalName = "Ovalith.exe";           ///< internal file name
    static constexpr const char* kOriginalFilename = "Ovalith.exe";       ///< original file name
    static constexpr const char* kCompanyName = "TODO: <Company name>";   ///< placeholder
    static constexpr const char* kFileDescription = "TODO: <File description>";  ///< placeholder
    static constexpr const char* kLegalCopyright =
        "TODO: (c) <Company name>.  All rights reserved.";               ///< placeholder
    static constexpr const char* kProductName = "TODO: <Product name>";  ///< placeholder
    static constexpr unsigned kLanguage = 0x0804;                        ///< Chinese (PRC)
    static constexpr unsigned kCodePage = 936;                           ///< its ANSI code page
};
