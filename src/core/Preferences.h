#pragma once

#include <QString>

// The preferences file keeps the persistent settings from one run to the next: the clear
// header line "Quorvane v8 Preferences File", then one scrambled line per setting holding its
// one-character key, ":" and its value (the keys are listed beside the members of Settings).
// Start-up reads it and writes it back at once; closing the main window writes it again.
//
// The download flags (DataMap) are not part of the preferences: they live in a plain sibling
// file "quorvan8.dlf" in the same folder, read and written together with the preferences. Its
// first line is "Quorvane v8 Download Flags"; every further line is the three-digit table
// number of one flag that is set ("007"). A line that is no table number is skipped.
//
// Neither routine creates a folder: a missing "Preferences" folder is reported as a failure.
namespace GlobalModule {

// True once ReadPrefFile has run to its end this run, whether or not the files existed. Until
// then WritePrefFile leaves an existing file alone, so a start-up that fails before the
// preferences are read never replaces the user's stored settings with the defaults in memory.
inline bool PrefsLoaded = false;

// "…/Quorvane v8 Files/Preferences/quorvan8.prf"
QString PrefFilePath();

// Sets every setting whose line the file holds (a damaged line, a line without a colon and a
// key of no setting are skipped; a later line of the same key wins), points iPath at the host
// that iPathVal names and brings the download flags back. No file, or a file whose first line
// is not the header, leaves the settings as they are. A file that cannot be opened is
// reported with module code "1B2" and leaves PrefsLoaded false.
void ReadPrefFile();

// Rewrites both files whole from the settings in memory, each through a temporary file, so a
// failed write leaves the previous file intact; a failure is reported with module code "0A6".
// Does nothing to a file that exists while PrefsLoaded is false.
void WritePrefFile();

// One plain line scrambled: Base64 of its UTF-8 bytes, Encode, then Rev. Printable ASCII.
QString Encrypt(const QString &text);
// The inverse of Encrypt. A line that is not such a scramble gives text without meaning
// (often empty), never a failure.
QString Decrypt(const QString &text);
// Two random different digits from Rand, then every character of `text` shifted up by their
// difference.
QString Encode(const QString &text);
// The inverse of Encode: the shift is the difference of the first two characters' digits (a
// character that is no digit counts as 0).
QString Decode(const QString &text);

} // namespace GlobalModule
