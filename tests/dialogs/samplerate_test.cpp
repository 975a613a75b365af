// Sample rate dialog: the live check of the field (every refused text put
// back with one short beep, the empty field accepted while editing), typing
// over the digits, OK, Cancel, and OK with an empty field keeping the
// interval in force.
#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"

namespace {

using host::test::PressKey;
using host::test::TypeText;

constexpr ULONG SHORT_BEEP = 1000 * 10000 + 5;

class SampleRateTest : public DialogsTest {
protected:
    ULONG RunRate(const std::function<void(HWND)> &drive) {
        return Run(SampleRateDlgProc, IDD_SAMPLERATE, client_, nullptr, drive);
    }
    static std::string Field(HWND d) { return host::test::ControlText(d, IDC_RATEFIELD); }
    // Empties the field as a person does: select everything, delete it.
    static void Clear(HWND d) {
        PressKey(d, Qt::Key_A, Qt::ControlModifier);
        PressKey(d, Qt::Key_Backspace);
    }
};

TEST_F(SampleRateTest, StartsWithTheIntervalInTheFocusedField) {
    const ULONG result = RunRate([](HWND d) {
        EXPECT_EQ(Field(d), "150");
        EXPECT_EQ(host::test::FocusWindow(), WinWindowFromID(d, IDC_RATEFIELD));
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(SampleRateTest, EveryRefusedTextIsPutBackWithOneShortBeep) {
    struct Case {
        const char *name;
        const char *typed;  // accepted on the way
        const char *refused;  // typed, or pasted when paste is set
        bool paste;
    };
    const Case cases[] = {
        {"above 32767", "3276", "8", false},
        {"zero", "", "0", false},
        {"a lone minus sign", "", "-", false},
        {"a letter after a digit", "1", "a", false},
        {"a letter first", "", "x", false},
        {"a pasted negative number", "", "-1", true},
        {"a pasted number above 32767", "", "99999", true},
        {"a pasted text with a letter", "", "12x", true},
        {"a pasted zero", "", "000", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beeps.clear();
        RunRate([&](HWND d) {
            Clear(d);
            EXPECT_EQ(Field(d), "") << "an empty field is accepted";
            TypeText(d, c.typed);
            EXPECT_EQ(Field(d), c.typed);
            EXPECT_TRUE(beeps.empty());
            if (c.paste) {
                host::test::PasteText(d, c.refused);
            } else {
                TypeText(d, c.refused);
            }
            EXPECT_EQ(Field(d), "150");
            EXPECT_EQ(beeps, std::vector<ULONG>{SHORT_BEEP});
            PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(sampleIntervalMs.load(), 150u);
    }
}

TEST_F(SampleRateTest, TheLargestIntervalIsAccepted) {
    const ULONG result = RunRate([](HWND d) {
        Clear(d);
        TypeText(d, "32767");
        EXPECT_EQ(Field(d), "32767");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_TRUE(beeps.empty());
    EXPECT_EQ(sampleIntervalMs.load(), 32767u);
}

// The field opens with its value selected: what is typed first replaces it.
TEST_F(SampleRateTest, TypingAtOnceReplacesTheShownValue) {
    const ULONG result = RunRate([](HWND d) {
        TypeText(d, "50");
        EXPECT_EQ(Field(d), "50");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(sampleIntervalMs.load(), 50u);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(SampleRateTest, TypingTwoOverTheFirstDigitGives250AndEnterPressesOk) {
    const ULONG result = RunRate([](HWND d) {
        PressKey(d, Qt::Key_Home);
        TypeText(d, "2");
        EXPECT_EQ(Field(d), "250");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(sampleIntervalMs.load(), 250u);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(SampleRateTest, CancelAfterEditsKeepsTheInterval) {
    const ULONG result = RunRate([](HWND d) {
        PressKey(d, Qt::Key_Home);
        TypeText(d, "9");
        EXPECT_EQ(Field(d), "950");
        host::test::Click(WinWindowFromID(d, DID_CANCEL));
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(sampleIntervalMs.load(), 150u);
}

// An empty field cannot be converted; OK must not store what a failed
// conversion leaves, only close (so the caller still redraws).
TEST_F(SampleRateTest, OkWithAnEmptyFieldKeepsTheIntervalInForce) {
    sampleIntervalMs.store(400);
    const ULONG result = RunRate([](HWND d) {
        Clear(d);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(sampleIntervalMs.load(), 400u);
    EXPECT_TRUE(beeps.empty());
}

}  // namespace
