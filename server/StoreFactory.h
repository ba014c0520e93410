#pragma once

#include <memory>
#include <string>

#include "server/AccountStore.h"

namespace accounts {

/// The store a connection string names: "postgresql://..." or "postgres://..." or a libpq key=value string
/// opens PostgreSQL with `poolSize` connections; "sqlite:PATH" or a plain path opens that SQLite file.
/// Throws StoreError when it cannot.
std::unique_ptr<AccountStore> openStore(const std::string& connection, int poolSize);

}  // namespace accounts
