// SPDX-License-Identifier: MIT
// --batch: one calculation a line of the files (or standard input).
#include "zel/cli/calculator.h"
#include "zel/cli/lines.h"
#include "zel/cli/modes.h"

namespace zel::cli {
namespace {

class BatchAnswerer final : public LineAnswerer {
public:
    bool answer(std::string_view line, Output& out) override {
        return putBatchLine(line, out, scratch_);
    }

private:
    Calculation scratch_;
};

} // namespace

int runBatch(const Request& request) {
    BatchAnswerer answerer;
    return answerLines(request.operands, answerer);
}

} // namespace zel::cli
