#include "game/data/DataModel.h"

#include "host/Host.h"

std::unique_ptr<DataModel> DataModel::instance_;

DataModelHooks& dataModelHooks() {
    static DataModelHooks installed;
    return installed;
}

DataModel::DataModel() = default;

DataModel::~DataModel() {
    store_.close();
}

DataModel* DataModel::getDataModel() {
    if (!instance_) {
        instance_.reset(new DataModel());
        host::NativeCallbacks& callbacks = host::nativeCallbacks();
        // The host answers a restore request on a later frame; either answer opens the databases, and a
        // missing progress file is then made from the template.
        callbacks.restored = [] {
            if (instance_) {
                instance_->open();
            }
        };
        callbacks.failedToRestore = callbacks.restored;
        callbacks.getPath = [] { return GetSecondDBPath(); };
        if (instance_->tryToRestore()) {
            instance_->open();
        }
    }
    return instance_.get();
}

void DataModel::destroy() {
    instance_.reset();
}
