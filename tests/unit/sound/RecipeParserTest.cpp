/*
 * Feeds short recipe texts to the parser and checks what comes out: header settings, a list of
 * instruments and one flat list of timed note events. Commands such as arp, pad, melody, beat,
 * scatter and repeat all end up as plain events, so the tests work out start times and pitches by
 * hand and compare. Bad recipes are judged by the error text, which has to open with the file and,
 * where there is one, the line at fault. The music theory helpers are tested first, as the later
 * tests use them for expected pitches.
 */
#include "tools/sound/RecipeParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using soundsynth::MusicTheory;
using soundsynth::NoteEvent;
using soundsynth::Recipe;
using soundsynth::RecipeParser;
using soundsynth::VoiceKind;

namespace {

// A failed parse marks the test as failed but does not stop it, and the caller gets an empty
// Recipe. Assert a size before indexing into the result.
Recipe parseOk(const std::string& text) {
    RecipeParser parser;
    auto recipe = parser.parse(text, "test.recipe");
    EXPECT_TRUE(recipe.has_value()) << parser.error();
    return recipe.value_or(Recipe());
}

// Picks the events of one instrument, in the order they have in the recipe. The pointers lead into
// r.events, so r has to outlive them unchanged.
std::vector<const NoteEvent*> notesOf(const Recipe& r, const std::string& instrument) {
    std::vector<const NoteEvent*> out;
    for (const NoteEvent& e : r.events) {
        if (r.instruments[static_cast<size_t>(e.instrument)].name == instrument) {
            out.push_back(&e);
        }
    }
    return out;
}

}  // namespace

TEST(MusicTheory, ReadsNotesAndChords) {
    // Notes are MIDI numbers, 12 * (octave + 1) plus the semitone above C: C#5 is 72 + 1 = 73 and
    // Bb2 is 36 + 10 = 46. A flat may cross the octave's lower edge, so Cb4 is 60 - 1 = 59.
    EXPECT_EQ(MusicTheory::parseNote("A4"), 69);
    EXPECT_EQ(MusicTheory::parseNote("C4"), 60);
    EXPECT_EQ(MusicTheory::parseNote("C#5"), 73);
    EXPECT_EQ(MusicTheory::parseNote("Bb2"), 46);
    EXPECT_EQ(MusicTheory::parseNote("Cb4"), 59);
    EXPECT_FALSE(MusicTheory::parseNote("H4"));
    EXPECT_FALSE(MusicTheory::parseNote("A"));
    EXPECT_FALSE(MusicTheory::parseNote("A4x"));
    EXPECT_NEAR(MusicTheory::midiToHz(69), 440.0, 1e-9);
    // Twelve semitones below A4 halves the frequency.
    EXPECT_NEAR(MusicTheory::midiToHz(57), 220.0, 1e-9);

    auto am7 = MusicTheory::parseChord("Am7");
    ASSERT_TRUE(am7);
    // Root and bass are semitones above C without an octave (A is 9, F# is 6), while the intervals
    // count from the root.
    EXPECT_EQ(am7->root, 9);
    EXPECT_EQ(am7->intervals, (std::vector<int>{0, 3, 7, 10}));
    auto slash = MusicTheory::parseChord("D/F#");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->root, 2);
    EXPECT_EQ(slash->bass, 6);
    EXPECT_FALSE(MusicTheory::parseChord("Xm7"));
    EXPECT_FALSE(MusicTheory::parseChord("Cwhatever"));
    EXPECT_FALSE(MusicTheory::parseChord("C/Q"));
}

TEST(RecipeParser, ReadsHeaderInstrumentsAndNotes) {
    Recipe r = parseOk(R"(# a comment line
sound channels=2 rate=22050 length=2 seed=9 quality=0.5
loop
level rms=-18 peak=-2 limit=4
reverb room=0.6 damp=0.3
instrument bell partials ratios=1,2.76 amps=1,0.5 ring=1.2   # trailing comment
instrument hiss noise color=pink filter=bandpass cutoff=0:500,0.5:2000 q=2
note bell at=0.25 freq=A4 vel=0.5
bed hiss gain=0.1
)");
    EXPECT_EQ(r.channels, 2);
    EXPECT_EQ(r.rate, 22050);
    EXPECT_TRUE(r.loop);
    EXPECT_DOUBLE_EQ(r.length, 2.0);
    EXPECT_DOUBLE_EQ(r.rmsDb, -18.0);
    EXPECT_DOUBLE_EQ(r.peakDb, -2.0);
    EXPECT_DOUBLE_EQ(r.limitDb, 4.0);
    EXPECT_TRUE(r.reverb.enabled);
    EXPECT_DOUBLE_EQ(r.reverb.room, 0.6);
    ASSERT_EQ(r.instruments.size(), 2u);
    EXPECT_EQ(r.instruments[0].kind, VoiceKind::Partials);
    // The note and the bed each give one event, in the order of their lines.
    ASSERT_EQ(r.events.size(), 2u);
    const NoteEvent& bell = r.events[0];
    EXPECT_DOUBLE_EQ(bell.start, 0.25);
    // A note name given as a frequency is stored in hertz.
    EXPECT_NEAR(bell.params.number("freq", 0), 440.0, 1e-9);
    EXPECT_DOUBLE_EQ(bell.params.number("ring", 0), 1.2);  // from the instrument
    EXPECT_EQ(bell.params.list("ratios"), (std::vector<double>{1, 2.76}));
    EXPECT_EQ(bell.line, 8);
    EXPECT_TRUE(r.events[1].bed);
    // Time 0.25 is half of the 0 to 0.5 span, so the value is 500 * sqrt(2000 / 500) = 1000. A
    // straight line would give 1250.
    soundsynth::Curve cutoff = r.events[1].params.curve("cutoff", 0, true);
    EXPECT_NEAR(cutoff.at(0.25), 1000.0, 1e-6);  // halfway by ratio between 500 and 2000
}

TEST(RecipeParser, ScatterAndRepeatMakeNotesInsideTheirWindow) {
    Recipe r = parseOk(R"(sound length=2
loop
instrument drop partials ring=0.1
scatter drop count=20 from=0.5 to=1.5 freq=1000..2000 vel=0.1..0.3
repeat drop every=0.25 from=0 to=2 vel=0.5
)");
    // 20 scattered notes plus 2 / 0.25 = 8 repeats. The end of the repeat is exclusive, or there
    // would be a ninth note at 2.0.
    ASSERT_EQ(r.events.size(), 28u);
    for (size_t i = 0; i < 20; ++i) {
        const NoteEvent& e = r.events[i];
        EXPECT_GE(e.start, 0.5);
        EXPECT_LT(e.start, 1.5);
        double f = e.params.number("freq", 0);
        EXPECT_GE(f, 1000.0);
        EXPECT_LE(f, 2000.0);
    }
    // Events follow the order of the recipe's lines and not their start times: the repeats begin
    // at index 20 although the first of them starts at 0.
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(r.events[20 + k].start, 0.25 * static_cast<double>(k), 1e-12);
    }
    // The same recipe always draws the same notes.
    Recipe again = parseOk(R"(sound length=2
loop
instrument drop partials ring=0.1
scatter drop count=20 from=0.5 to=1.5 freq=1000..2000 vel=0.1..0.3
repeat drop every=0.25 from=0 to=2 vel=0.5
)");
    // Compared exactly, without a tolerance, because the random draws have to repeat even when the
    // recipe gives no seed.
    for (size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(r.events[i].start, again.events[i].start);
        EXPECT_EQ(r.events[i].params.number("freq", 0), again.events[i].params.number("freq", 0));
    }
}

TEST(RecipeParser, ExpandsMusicIntoTimedNotes) {
    // At tempo 120 a beat lasts 0.5 s and a bar of four 2 s. Bars count from 1, so bars 2, 3 and 4
    // start at 2, 4 and 6 s. A progression begins at the first bar of the command that uses it,
    // which is why both the arp in bar 2 and the pad in bar 1 play C.
    Recipe r = parseOk(R"(sound channels=2
tempo 120
meter 4
bars 4
instrument gtr pluck
instrument pad osc
instrument lead flute
instrument kick partials
progression p "C | Am G"
arp gtr prog=p bars=2-3 octave=3 step=1 pattern="0 1 b _"
pad pad prog=p bars=1 center=E4 voices=3
melody lead bar=3 beat=2 "E5:1 r:0.5 G5:0.5:1.0 | C6:2"
beat kick bars=4 step=0.5 "x.o.g..."
)");
    EXPECT_DOUBLE_EQ(r.length, 8.0);  // 4 bars of 4 beats at 120 a minute

    // Bar 2 holds C: root C3, its third E3, the bass note C2 held for two beats.
    auto gtr = notesOf(r, "gtr");
    // Bar 2 gives three notes for four steps because the tie only lengthens the one before it.
    ASSERT_EQ(gtr.size(), 3u + 4u);  // bar 3 splits into Am and G, two steps each
    EXPECT_DOUBLE_EQ(gtr[0]->start, 2.0);
    EXPECT_NEAR(gtr[0]->params.number("freq", 0), MusicTheory::midiToHz(48), 1e-9);
    EXPECT_NEAR(gtr[1]->params.number("freq", 0), MusicTheory::midiToHz(52), 1e-9);
    EXPECT_NEAR(gtr[2]->params.number("freq", 0), MusicTheory::midiToHz(36), 1e-9);
    EXPECT_DOUBLE_EQ(gtr[2]->params.number("dur", 0), 1.0);  // the tie doubles the step
    EXPECT_DOUBLE_EQ(gtr[3]->start, 4.0);
    EXPECT_NEAR(gtr[3]->params.number("freq", 0), MusicTheory::midiToHz(57), 1e-9);  // A3
    // G takes over at the third beat of bar 3, at 4 + 2 * 0.5 = 5 s. The pattern starts again with
    // each chord, so this is its root G3 and not the bass note of the third step.
    EXPECT_DOUBLE_EQ(gtr[5]->start, 5.0);
    EXPECT_NEAR(gtr[5]->params.number("freq", 0), MusicTheory::midiToHz(55), 1e-9);  // G3

    // The C chord is voiced within half an octave of E4.
    auto pad = notesOf(r, "pad");
    ASSERT_EQ(pad.size(), 3u);
    std::vector<double> freqs;
    for (const NoteEvent* e : pad) {
        freqs.push_back(e->params.number("freq", 0));
        EXPECT_DOUBLE_EQ(e->params.number("dur", 0), 2.0);
    }
    // Sorted so that the check does not depend on the order in which the voices are stored.
    std::sort(freqs.begin(), freqs.end());
    EXPECT_NEAR(freqs[0], MusicTheory::midiToHz(60), 1e-9);
    EXPECT_NEAR(freqs[1], MusicTheory::midiToHz(64), 1e-9);
    EXPECT_NEAR(freqs[2], MusicTheory::midiToHz(67), 1e-9);

    auto lead = notesOf(r, "lead");
    ASSERT_EQ(lead.size(), 3u);
    // Beats count from 1 too, so beat 2 is 4 + 0.5 = 4.5 s. E5 lasts to 5.0, the half-beat rest to
    // 5.25 and G5 to 5.5, where C6 starts. The bar line in the melody adds no time, and the rest
    // makes no event.
    EXPECT_DOUBLE_EQ(lead[0]->start, 4.5);  // bar 3, beat 2
    EXPECT_DOUBLE_EQ(lead[1]->start, 5.25);
    // The third field of a melody note is its velocity.
    EXPECT_DOUBLE_EQ(lead[1]->params.number("vel", 0), 1.0);
    EXPECT_DOUBLE_EQ(lead[2]->start, 5.5);
    EXPECT_NEAR(lead[2]->params.number("dur", 0), 0.95, 1e-9);  // two beats, a little detached

    auto kick = notesOf(r, "kick");
    ASSERT_EQ(kick.size(), 3u);
    // A step of half a beat is 0.25 s, so x, o and g on steps 0, 2 and 4 fall at 6.0, 6.5 and 7.0.
    // Only the order of their loudness is checked, not the values.
    EXPECT_DOUBLE_EQ(kick[0]->start, 6.0);
    EXPECT_DOUBLE_EQ(kick[1]->start, 6.5);
    EXPECT_GT(kick[0]->params.number("vel", 0), kick[1]->params.number("vel", 0));
    EXPECT_GT(kick[1]->params.number("vel", 0), kick[2]->params.number("vel", 0));
}

TEST(RecipeParser, IncludesScoresAndNamesTheirLines) {
    // Keys are paths as the loader receives them: the include's path joined to the folder of the
    // recipe that names it.
    std::map<std::string, std::string> files = {
        {"music/scores/tune.score", "progression p \"C\"\narp gtr prog=p bars=1 pattern=\"0\" step=4\n"},
        {"music/scores/bad.score", "\nnote nobody at=0\n"},
    };
    RecipeParser parser;
    parser.setIncludeLoader([&](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    // The score uses the tempo and the instrument set by the recipe, so the include has to come
    // after both.
    auto good = parser.parse("sound\ntempo 60\ninstrument gtr pluck\ninclude \"scores/tune.score\"\n",
                             "music/a.recipe");
    ASSERT_TRUE(good) << parser.error();
    EXPECT_EQ(good->events.size(), 1u);
    EXPECT_EQ(parser.includedFiles(), (std::vector<std::string>{"music/scores/tune.score"}));

    EXPECT_FALSE(parser.parse("sound\ninclude \"scores/bad.score\"\n", "music/b.recipe"));
    EXPECT_EQ(parser.error().rfind("music/scores/bad.score:2: ", 0), 0u) << parser.error();

    EXPECT_FALSE(parser.parse("sound\n\ninclude \"scores/missing.score\"\n", "music/c.recipe"));
    EXPECT_EQ(parser.error().rfind("music/c.recipe:3: ", 0), 0u) << parser.error();
}

TEST(RecipeParser, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* body;  // lines after "sound" and one instrument on lines 1-2
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"bogus x=1", 3, "unknown command 'bogus'"},
        {"note tone at=0 frq=440", 3, "unknown parameter 'frq'"},
        {"note tone at=0 ring=2", 3, "does not apply to a osc instrument"},
        {"note tone at=zero", 3, "'zero' is not a number"},
        {"note tone at=0 freq=H4", 3, "neither a frequency nor a note"},
        {"note tone at=0 wave=sawtooth", 3, "'sawtooth' is not one of"},
        {"note ghost at=0", 3, "no instrument named 'ghost'"},
        {"note tone at=0 freq=200..400", 3, "allowed only on scatter and repeat"},
        {"note tone at=0 sweep=0:1,0.5", 3, "is not TIME:VALUE"},
        {"note tone at=0 sweep=0.2:1,0.1:2", 3, "must not go backwards"},
        {"note tone at=0 cutoff=0:100,1:0", 3, "must be above zero"},
        {"\nnote tone at=0 vel=1 vel=2", 4, "given twice"},
        {"note tone at=\"0", 3, "quote is not closed"},
        {"instrument tone osc", 3, "defined twice"},
        {"instrument t2 violin", 3, "unknown instrument kind 'violin'"},
        {"melody tone bar=1 \"C4:1\"", 3, "needs a 'tempo' line"},
        {"tempo 400", 3, "tempo must be 20 to 300"},
        {"tempo 90\nprogression p \"C | Hm\"", 4, "'Hm' is not a chord"},
        {"tempo 90\narp tone prog=nope bars=1 pattern=\"0\"", 4, "no progression named 'nope'"},
        {"tempo 90\nprogression p \"C\"\narp tone prog=p bars=1 pattern=\"0 z\"", 5, "arp pattern step 'z'"},
        {"tempo 90\nprogression p \"C\"\narp tone prog=p bars=3-2 pattern=\"0\"", 5, "bars '3-2'"},
        {"tempo 90\nmelody tone bar=1 \"C4\"", 4, "is not NOTE:BEATS"},
        {"tempo 90\nbeat tone bars=1 \"x-x\"", 4, "beat pattern step '-'"},
        {"level rms=5", 3, "'rms' must be -60 to 0"},
        {"reverb room=0.5 size=3", 3, "'reverb' does not take 'size='"},
        {"bed tone dur=1 extra", 3, "write: bed INSTRUMENT"},
        {"loop", 0, "a loop needs its length"},
        {"# nothing plays", 0, "plays no note"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("sound\ninstrument tone osc\n") + c.body + "\n";
        // A body without a note gets one, so that the lack of notes cannot be the error reported
        // instead. It goes after the body and leaves the line numbers alone. The loop case stays
        // without a note, so the missing length has to be reported ahead of the missing note.
        if (std::string(c.body).find("note") == std::string::npos && std::string(c.says) != "plays no note" &&
            std::string(c.says) != "a loop needs its length") {
            text += "note tone at=0\n";
        }
        RecipeParser parser;
        EXPECT_FALSE(parser.parse(text, "bad.recipe")) << c.body;
        std::string prefix = c.line > 0 ? "bad.recipe:" + std::to_string(c.line) + ": " : "bad.recipe: ";
        EXPECT_EQ(parser.error().rfind(prefix, 0), 0u) << c.body << " -> " << parser.error();
        // Only a fragment of the message is matched, so the words around it are free to change.
        EXPECT_NE(parser.error().find(c.says), std::string::npos) << c.body << " -> " << parser.error();
    }
}

TEST(RecipeParser, RejectsNotesPastTheEndOfALoop) {
    RecipeParser parser;
    EXPECT_FALSE(
        parser.parse("sound length=1\nloop\ninstrument t osc\nnote t at=0.5\nnote t at=1.0\n", "l.recipe"));
    EXPECT_EQ(parser.error().rfind("l.recipe:5: ", 0), 0u) << parser.error();
    EXPECT_FALSE(parser.parse("instrument t osc\nsound\n", "first.recipe"));
    EXPECT_EQ(parser.error().rfind("first.recipe:1: ", 0), 0u) << parser.error();
}
