#pragma once

#include "game/tutorial/LessonBase.h"

/// The third lesson: the tackle box, the lure shop, buying two lures with silver lent for the lesson, and
/// throwing one in from the bottom menu. Lent silver that was not spent is taken back when the lesson ends,
/// however it ends.
class LessonShopping : public LessonBase {
  public:
    /// The silver lent to a player with less than this.
    static constexpr int kLentSilver = 200;
    /// What each of the two purchases counts against the loan.
    static constexpr int kSilverPerPurchase = 100;

    ~LessonShopping() override;
    void start() override;
    void update(float dt) override;
    /// Lends kLentSilver when the player has less.
    void checkForTools();
    /// Takes back the lent silver not yet counted as spent.
    virtual void beforeSkip();
    /// The silver lent and not yet counted as spent.
    int getGrantedSilver() const { return grantedSilver_; }

  private:
    /// The hole of a step on the box's lure slot or the shop (2 to 7) where their entries put it now; false
    /// for other steps.
    static bool shopHole(int step, AreaLook& look);
    /// True when the step's hole no longer sits where its entry is: the box's slots came in once their
    /// pictures were loaded, the list slid in, or the first row was opened and built again, after the step
    /// was shown.
    bool holeMoved() const;

    int grantedSilver_ = 0;
};
