#pragma once

// Who makes Kelvarin: named in the version data, the credit line and the Windows resources.
inline constexpr char kAuthorName[] = "Kelvarin contributors";
inline constexpr char kMakerDomain[] = "example.org";
inline constexpr char kMakerAddress[] = "https://example.org/";
