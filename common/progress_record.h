// The progress file "misc2.kvd": the progress record (format/progress_record.h) read from it,
// deleted and written back, through the run-time library's files, as the programs of the
// chain pass it on.
#pragma once

#include "format/progress_record.h"

namespace game {

constexpr const char* PROGRESS_FILE = "misc2.kvd";
// The launcher's scratch file: the report of the copy that loads a save.
constexpr const char* COPY_REPORT_FILE = "misc3.kvd";
// The delete after a read (and at the end of a game), its report thrown away. The launcher's
// start-up runs its own line without the redirection (launcher/launcher.h).
constexpr const char* DELETE_PROGRESS_COMMAND = "del misc2.kvd > nul";
constexpr int SAVE_NAME_MAX = 12;  // characters of a save-file name

// Opens the file for reading, takes up to 52 bytes into the record and closes it. False when
// the file cannot be opened (the record is then untouched).
bool read_progress_file(ProgressRecord& record, const char* name = PROGRESS_FILE);

// A level's start: read the progress file, then delete it ("del misc2.kvd > nul"), so that no
// progress file exists until the record is written back. False when it cannot be opened.
bool read_and_delete_progress_file(ProgressRecord& record);

// Writes the 52 bytes. The old file is replaced as a whole, so a crash or a full disk in the
// middle never leaves a shorter or empty progress file. False when nothing could be written
// (the callers go on as if it had been).
bool write_progress_file(const ProgressRecord& record, const char* name = PROGRESS_FILE);

}  // namespace game
