// Golden frames: each snap of a scripted run is compared with its checksums in
// <golden folder>/<snap>.crc: the CRC-32 of the frame's RGB pixels, then one per row, so that a
// difference is reported by its first row, with the run's picture kept for looking at.
//
// KVD_UPDATE_GOLDEN=1 rewrites the golden files from the run instead of comparing.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace testkit {

void expect_golden_snaps(const ProgramRun& run, const std::vector<std::string>& snaps,
                         const std::string& golden_folder, const std::string& kept_folder);

}  // namespace testkit
