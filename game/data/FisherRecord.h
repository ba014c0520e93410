#pragma once

#include <string>

#include "game/data/RecordData.h"

/// The player profile: one FISHER row. RecordData::idFisher is the profile id. Every change is written
/// at once with DataModel::updateFisher.
class FisherRecord : public RecordData {
  public:
    /// Equipped tackle of each kind (-1 or 0 for none).
    int idBoat = 0;
    int idHook = 0;
    int idReel = 0;
    int idRod = 0;
    int idLine = 0;
    int idBait = 0;
    int idLure = 0;
    int idFloat = 0;
    /// The player's level, starting at 1.
    int idFisherLevel = 1;
    /// The current location.
    int idLoc = 0;
    /// 1 once a row has been loaded into the record; not stored.
    int loaded = 0;
    /// The running quest (-1 or 0 for none).
    int idQuest = 0;
    /// The equipped echo sounder (0 for none).
    int idEcho = 0;
    std::string udid;
    std::string name;
    std::string nickname;
    std::string email;
    std::string login;
    std::string password;
    /// Experience collected within the current level.
    int levelPoint = 0;
    int levelCrc = 0;
    int karma = 0;
    int karmaCrc = 0;
    int gold = 0;
    int goldCrc = 0;
    int silver = 0;
    int silverCrc = 0;
    /// Tutorial progress.
    int tutorState = 0;
    /// Playing time in seconds spent in the current level.
    float levelUpTime = 0.0f;
    int autologinFacebook = 0;
    /// Vibration switched on (not 0).
    int vibrationOn = 0;
};
