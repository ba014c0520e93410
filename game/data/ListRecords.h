#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/data/RecordData.h"

/// An owning list of records returned by the catalogue queries of DataModel. Destroying the list destroys
/// every record in it. Move-only: a copy would share the records.
class ListRecords {
  public:
    using Storage = std::vector<std::unique_ptr<RecordData>>;

    ListRecords() = default;
    ListRecords(ListRecords&&) noexcept = default;
    ListRecords& operator=(ListRecords&&) noexcept = default;
    ListRecords(const ListRecords&) = delete;
    ListRecords& operator=(const ListRecords&) = delete;

    /// Appends a record; the list takes it over.
    void add(std::unique_ptr<RecordData> record) { records_.push_back(std::move(record)); }
    /// Number of records.
    std::size_t size() const { return records_.size(); }
    /// True when the query found no row.
    bool empty() const { return records_.empty(); }
    /// The record at `index` (borrowed; valid while the list lives), or null past the end.
    RecordData* get(std::size_t index) const {
        return index < records_.size() ? records_[index].get() : nullptr;
    }
    /// The record at `index` as its kind, or null past the end or when it is of another kind.
    template <class T>
    T* getAs(std::size_t index) const {
        return dynamic_cast<T*>(get(index));
    }
    /// Removes every record.
    void clear() { records_.clear(); }

    /// The records in query order (each element is the owning pointer; borrow, do not move from it).
    Storage::const_iterator begin() const { return records_.begin(); }
    Storage::const_iterator end() const { return records_.end(); }

  private:
    Storage records_;
};
