/*
 * Keeps small named values of the current profile as text rows found by profile id and key name.
 * The typed setters turn their value into text and end in setValueForKey; the typed getters start
 * from getValueForKey and parse the text back, with bool going through int. The profile id is read
 * anew for every statement, so a change of the current profile also changes which values are seen.
 */
#include "game/data/KeyValueStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

// Leading decimal digits of `text` (with an optional sign), 0 when there are none.
int leadingInt(const std::string& text) {
    // strtol reports overflow through errno but does not clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Out-of-range text is clamped: where long has 64 bits, "3000000000" parses but exceeds
    // INT_MAX and gives INT_MAX; where it has 32, ERANGE catches it.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return value < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

void KeyValueStore::setValueForKey(const std::string& key, const std::string& value) {
    const int id = profile_.fisher().idFisher;
    const int rows = db_.execScalar(SqlDatabase::format(
        "select count(*) from db2.FISHER_KEYVALUE  where  ID_FISHER = %d and KEY_NAME = %Q ;", id,
        key.c_str()));
    if (rows >= 1) {
        db_.execDML(SqlDatabase::format(
            "update db2.FISHER_KEYVALUE set KEY_VALUE = %Q where ID_FISHER = %d and KEY_NAME = %Q ;",
            value.c_str(), id, key.c_str()));
    } else {
        db_.execDML(SqlDatabase::format(
            "insert into db2.FISHER_KEYVALUE (ID_FISHER, KEY_NAME,  KEY_VALUE  ) values ( %d, %Q, %Q );", id,
            key.c_str(), value.c_str()));
    }
}

std::string KeyValueStore::getValueForKey(const std::string& key) {
    SqlQuery query = db_.execQuery(SqlDatabase::format(
        "select KEY_VALUE from db2.FISHER_KEYVALUE where ID_FISHER = %d and KEY_NAME = %Q ;",
        profile_.fisher().idFisher, key.c_str()));
    return query.eof() ? std::string() : query.getStringField(0, "");
}

void KeyValueStore::setIntForKey(const std::string& key, int value) {
    setValueForKey(key, std::to_string(value));
}

int KeyValueStore::getIntForKey(const std::string& key) {
    const std::string value = getValueForKey(key);
    return value.empty() ? 0 : leadingInt(value);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    std::ostringstream text;
    // Large values get an exponent: 1234567 is stored as "1.23457e+06", which getFloatForKey reads
    // as 1234570 and getIntForKey as 1.
    text << value;
    setValueForKey(key, text.str());
}

float KeyValueStore::getFloatForKey(const std::string& key) {
    const std::string value = getValueForKey(key);
    return value.empty() ? 0.0f : static_cast<float>(std::strtod(value.c_str(), nullptr));
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setIntForKey(key, value ? 1 : 0);
}

bool KeyValueStore::getBoolForKey(const std::string& key) {
    return getIntForKey(key) != 0;
}
