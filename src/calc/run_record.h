// The outcome of a run as the plain data of its JSON record: how it ended, the converted inputs, the
// options in force, and every quantity that the run assigned. The caller adds the messages it
// showed, its exit status and, where wanted, the report lines.
#pragma once

#include <string_view>

#include "calc/calculate.h"
#include "report/json_record.h"

RunRecord runRecord(const RunOutcome& outcome);

// "complete", "stopped", "input-error" (a stop by an input error) or "platform-error".
std::string_view endingName(const Ending& ending);
