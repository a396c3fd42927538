#pragma once

#include "bench/jobs.h"
#include "support/company.h"

#include <string>

namespace vatrel::bench {

/// A company in mode "D" with half a year of invoices for 500 customers. Each has five lines over
/// two accounts and three VAT codes, and three instalments. The menu can run on its folder.
///
/// Besides, the work archive may hold movements of another program that do not balance: the
/// posting's transfer must leave them there, and name them.
class Workload : public testing::Company {
public:
    static constexpr int importLinesPerInvoice = 20;

    Workload(testing::Engine engine, int invoices, int heldMovements = 0);

    /// Writes the files that the job uses up, if any.
    void supply(Job job) const;

    /// Fails as a test would unless the books, and the boxes shown, are those that the job must
    /// leave. The jobs run in their order.
    void expectDone(Job job, const std::string& boxes);

private:
    void addCustomersAndInvoices();
    void addHeldMovements();
    void writeSettings();
    void expectInvoices(int posted);
    void expectImported();
    Currency sum(const std::string& field, const std::string& tableAndCondition);
    Currency totalInvoiced() const;

    int invoices_;
    int heldMovements_;
};

} // namespace vatrel::bench
