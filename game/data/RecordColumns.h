#pragma once

#include <string>

#include "game/data/BaitRecord.h"
#include "game/data/BestFishRecord.h"
#include "game/data/BoatRecord.h"
#include "game/data/BookRecord.h"
#include "game/data/CollectionItemRecord.h"
#include "game/data/ConfigSystemRecord.h"
#include "game/data/EchoRecord.h"
#include "game/data/FishRecord.h"
#include "game/data/FisherRecord.h"
#include "game/data/FloatRecord.h"
#include "game/data/HookRecord.h"
#include "game/data/LineRecord.h"
#include "game/data/LocationRecord.h"
#include "game/data/LureRecord.h"
#include "game/data/ProductRecord.h"
#include "game/data/ReelRecord.h"
#include "game/data/RodRecord.h"
#include "game/data/SqlQuery.h"

// Filling records from the current row of a query. Each record type has one table of its columns (column
// name -> member, with what to do when the column is NULL or missing from the result) read by one
// filler; the few derived values (the weight lines of tackle, the fixed fish values of collection items)
// are added after the columns.

/// Fill `record` from the current row of `query`. A missing column that the record always reads logs
/// "Invalid field name requested" (the cursor's rule); optional ones keep or default the member.
void fillRecord(const SqlQuery& query, ProductRecord& record);
void fillRecord(const SqlQuery& query, RodRecord& record);
void fillRecord(const SqlQuery& query, ReelRecord& record);
void fillRecord(const SqlQuery& query, HookRecord& record);
void fillRecord(const SqlQuery& query, FloatRecord& record);
void fillRecord(const SqlQuery& query, LineRecord& record);
void fillRecord(const SqlQuery& query, BaitRecord& record);
void fillRecord(const SqlQuery& query, LureRecord& record);
void fillRecord(const SqlQuery& query, EchoRecord& record);
void fillRecord(const SqlQuery& query, BookRecord& record);
void fillRecord(const SqlQuery& query, BoatRecord& record);
void fillRecord(const SqlQuery& query, LocationRecord& record);
void fillRecord(const SqlQuery& query, FishRecord& record);
void fillRecord(const SqlQuery& query, CollectionItemRecord& record);
void fillRecord(const SqlQuery& query, BestFishRecord& record);
void fillRecord(const SqlQuery& query, ConfigSystemRecord& record);
void fillRecord(const SqlQuery& query, FisherRecord& record);

/// "950 g" below 1000 grams, else "2.5 kg" (units from the language file).
std::string makeWeightText(int grams);
