#pragma once

#include "context/context.h"

namespace vatrel {

/// A transaction on the company's books: IniziaTrans now, AnnullaTrans unless it is confirmed.
/// One opened inside another undoes only its own work, and with it whatever the transaction had
/// learnt of its numberings.
class Transaction {
public:
    explicit Transaction(Context& context);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// ConfermaTrans. A commit that fails raises, and the work is undone.
    void confirm();

private:
    void IniziaTrans();
    void ConfermaTrans();
    void AnnullaTrans() noexcept;

    Context& context_;
    TabrixDatabase& db_;
    bool open_ = false;
};

} // namespace vatrel
