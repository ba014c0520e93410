/*
 * Chooses the account store by the form of the connection string; the PostgreSQL forms are tested
 * first, and whatever remains is a SQLite path.
 */
#include "server/StoreFactory.h"

#include "server/PostgresAccountStore.h"
#include "server/SqliteAccountStore.h"

namespace accounts {

std::unique_ptr<AccountStore> openStore(const std::string& connection, int poolSize) {
    if (connection.rfind("postgresql://", 0) == 0 || connection.rfind("postgres://", 0) == 0 ||
        connection.find('=') != std::string::npos) {
        return std::make_unique<PostgresAccountStore>(connection, poolSize);
    }
    // Cuts the 7 characters of the prefix: "sqlite:data.db" becomes "data.db".
    const std::string path = connection.rfind("sqlite:", 0) == 0 ? connection.substr(7) : connection;
    if (path.empty()) {
        throw StoreError("the store needs a file name");
    }
    return std::make_unique<SqliteAccountStore>(path);
}

}  // namespace accounts
