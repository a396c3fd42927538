#pragma once

#include "support/company.h"

namespace vatrel::testing {

/// The company of demo/, with its parameters and its 36 invoices still to be posted.
class DemoCompany : public Company {
public:
    explicit DemoCompany(Engine engine = Engine::Sqlite);
};

} // namespace vatrel::testing
