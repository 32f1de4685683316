#pragma once

#include "Notice.h"

#include <QTimer>

#include <string>

class PulseMixer;

// A Czech notice over a window of what the mixer said of the ledger it
// shares with the other programs (PulseMixer::ledgerProblem): shown for a
// while when said, also when said before the notice existed, and then gone
// by itself.
class LedgerNotice final : public Notice {
    Q_OBJECT
public:
    static constexpr int kShownMs = 30000;

    LedgerNotice(QWidget* window, int top, PulseMixer& mixer);
    ~LedgerNotice() override;
    LedgerNotice(const LedgerNotice&) = delete;
    LedgerNotice& operator=(const LedgerNotice&) = delete;

    // Shows `told` (LedgerProblemsText) as sentences a line each.
    void tell(const std::string& told);

private:
    PulseMixer& mixer_;
    QTimer shown_;
};
