/*
 * Brackets a progress change with a database savepoint and a copy of the fisher record; the
 * database's failure counter, compared in commit(), decides between keeping and undoing both.
 */
#include "game/ui/ProgressTransaction.h"

#include "engine/base/Log.h"
#include "game/data/DataModel.h"

namespace {

constexpr const char* kSavepoint = "progress_change";

}  // namespace

ProgressTransaction::ProgressTransaction(DataModel& data) : data_(data) {
    before_ = *data_.getCurrentFisher();
    // Read before the savepoint is opened, so that a failure to open it also makes commit() roll
    // back.
    failuresBefore_ = data_.getDatabase().failureCount();
    data_.getDatabase().execDML(std::string("SAVEPOINT ") + kSavepoint + ";");
    if (data_.getDatabase().failureCount() != failuresBefore_) {
        engine::log("ProgressTransaction: the savepoint could not be opened");
    }
}

ProgressTransaction::~ProgressTransaction() {
    if (open_) {
        rollBack();
    }
}

bool ProgressTransaction::commit() {
    if (!open_) {
        return false;
    }
    open_ = false;
    SqlDatabase& db = data_.getDatabase();
    if (db.failureCount() == failuresBefore_) {
        db.execDML(std::string("RELEASE ") + kSavepoint + ";");
        if (db.failureCount() == failuresBefore_) {
            return true;
        }
    }
    rollBack();
    return false;
}

void ProgressTransaction::rollBack() {
    open_ = false;
    SqlDatabase& db = data_.getDatabase();
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE then takes it
    // off.
    db.execDML(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint + ";");
    *data_.getCurrentFisher() = before_;
    engine::log("ProgressTransaction: a statement failed; the change was undone");
}
