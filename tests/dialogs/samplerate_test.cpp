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

// What a person types, what the field then shows, how the dialog is
// closed, and the interval in force afterwards; none of these beeps.
TEST_F(SampleRateTest, EditsAndTheWayOfClosingStoreOrKeepTheInterval) {
    enum class Close { Enter, ClickOk, ClickCancel };
    struct Case {
        const char *name;
        ULONG before;
        std::function<void(HWND)> edit;
        const char *field;
        Close close;
        ULONG result;
        ULONG after;
    };
    const Case cases[] = {
        {"the largest interval", 150,
         [](HWND d) {
             Clear(d);
             TypeText(d, "32767");
         },
         "32767", Close::Enter, DID_OK, 32767},
        // The field opens with its value selected: what is typed first
        // replaces it.
        {"typing at once replaces the shown value", 150, [](HWND d) { TypeText(d, "50"); }, "50", Close::Enter, DID_OK,
         50},
        {"a 2 over the first digit, Enter presses OK", 150,
         [](HWND d) {
             PressKey(d, Qt::Key_Home);
             TypeText(d, "2");
         },
         "250", Close::Enter, DID_OK, 250},
        {"Cancel after edits", 150,
         [](HWND d) {
             PressKey(d, Qt::Key_Home);
             TypeText(d, "9");
         },
         "950", Close::ClickCancel, DID_CANCEL, 150},
        // An empty field cannot be converted; OK must not store what a
        // failed conversion leaves, only close (so the caller still redraws).
        {"OK with an empty field", 400, Clear, "", Close::ClickOk, DID_OK, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beeps.clear();
        sampleIntervalMs.store(c.before);
        const ULONG result = RunRate([&](HWND d) {
            c.edit(d);
            EXPECT_EQ(Field(d), c.field);
            switch (c.close) {
            case Close::Enter:
                PressKey(d, Qt::Key_Return);
                break;
            case Close::ClickOk:
                host::test::Click(WinWindowFromID(d, DID_OK));
                break;
            case Close::ClickCancel:
                host::test::Click(WinWindowFromID(d, DID_CANCEL));
                break;
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(sampleIntervalMs.load(), c.after);
        EXPECT_TRUE(beeps.empty());
    }
}

}  // namespace
