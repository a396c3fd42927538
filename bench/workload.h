#pragma once

#include "bench/jobs.h"
#include "support/company.h"

#include <string>

namespace vatrel::bench {

/// A company in mode "D" with half a year of invoices for 500 customers. Each has five lines over
/// two accounts and three VAT codes, and three instalments. The menu can run on its folder.
///
/// Movements of another program that wait in the work archive before the posting.
struct OtherMovements {
    /// They do not balance: the posting's transfer must leave them there, and name them.
    int held = 0;
    /// Sound ones, which its first transfer moves. With held ones, each lies after one of them.
    int sound = 0;
};

/// Besides, the work archive may hold movements of another program.
class Workload : public testing::Company {
public:
    static constexpr int importLinesPerInvoice = 20;

    Workload(testing::Engine engine, int invoices, OtherMovements others = {});

    /// Writes the files that the job uses up, if any.
    void supply(Job job) const;

    /// Fails as a test would unless the books, and the boxes shown, are those that the job must
    /// leave. The jobs run in their order.
    void expectDone(Job job, const std::string& boxes);

private:
    void addCustomersAndInvoices();
    void addOtherMovements();
    void writeSettings();
    void expectInvoices(int posted);
    void expectImported();
    Currency sum(const std::string& field, const std::string& tableAndCondition);
    Currency totalInvoiced() const;

    int invoices_;
    OtherMovements others_;
};

} // namespace vatrel::bench
