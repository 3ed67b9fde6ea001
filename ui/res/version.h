// The version record of the executable.
#pragma once

/// File and product version, and the descriptive texts of the version record.
struct OvalithVersion {
    static constexpr int kMajor = 1, kMinor = 0, kPatch = 0, kBuild = 1;   ///< 1.0.0.1
    static constexpr const char* kFileVersion = "1.0.0.1";                 ///< file version text
    static constexpr const char* kProductVersion = "1.0.0.1";              ///< product version text
    static constexpr const char* kInternalName = "Ovalith.exe";            ///< internal file name
    static constexpr const char* kOriginalFilename = "Ovalith.exe";        ///< original file name
    static constexpr const char* kCompanyName = "The Ovalith developers";  ///< maker
    static constexpr const char* kFileDescription =
        "Ovalith: recording storage of video-surveillance cameras";  ///< what the file is
    static constexpr const char* kLegalCopyright =
        "Copyright 2026 The Ovalith developers. All rights reserved.";  ///< copyright notice
    static constexpr const char* kProductName = "Ovalith";              ///< product name
    static constexpr unsigned kLanguage = 0x0804;                       ///< Chinese (PRC)
    static constexpr unsigned kCodePage = 936;                          ///< its ANSI code page
};
