#pragma once

/// Vibration through the host, when the player has it switched on (the profile's VIBRATION_ON).
class Vibrator {
  public:
    /// Asks the host to vibrate for `milliseconds` when vibration is switched on; otherwise nothing.
    static void vibrate(int milliseconds);
    /// True when the device (host) can vibrate.
    static bool canVibrate();
};
