// The balance with the preferences journal: what the setter, the reset, the wake and the
// designer's change step write, flush and announce, and a restart keeping the balance.
#include "interface/progression/CurrencyController.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "engine/prefs/Prefs.h"
#include "interface/progression/ChangeCurrencyEffect.h"
#include "interface/progression/tests/ProgressionTestSupport.h"

namespace {

using namespace progression_testing;

class CurrencyControllerTest : public engine::testing::EngineTest {
 public:
  // Stays null until a test builds a controller; After dereferences it, so MakeController has to
  // run first.
  CurrencyController* currency = nullptr;

  /// A controller (waking at once), listened to, with the journal and trace of its wake cleared.
  void MakeController(int balance = 0) {
    currency = Make("Currency")->AddComponent<CurrencyController>();
    currency->OnCurrencyChanged.AddListener([](int v) { Trace("Changed(" + std::to_string(v) + ")"); },
                                            Key(1));
    // The starting balance goes through the setter, so a balance other than 0 is written, flushed
    // and announced here. The two reads below throw that away, and a case then sees only what its
    // own act does.
    currency->set_CurrentCurrency(balance);
    Journal();
    TraceText(true);
  }
  /// "journal | trace | balance" after `act`.
  std::string After(const std::function<void()>& act) {
    act();
    return Journal() + " | " + TraceText(true) + " | " + std::to_string(currency->CurrentCurrency());
  }
};

struct SetterCase {
  const char* name;
  int balance;
  std::function<void(CurrencyController&)> act;
  std::string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }
class CurrencySetter : public CurrencyControllerTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(CurrencySetter, WritesFlushesAndAnnounces) {
  const SetterCase& c = GetParam();
  MakeController(c.balance);
  EXPECT_EQ(After([&] { c.act(*currency); }), c.expected);
  EXPECT_EQ(Problems(), "");
}

// Expected strings read "journal | trace | balance". A reset at 5 first goes through the setter,
// which writes 0, flushes and announces, and then writes and flushes once more: two Sets, one
// Changed. At 0 the setter sees an equal value and does nothing, so just the second write remains.
// The limit cases would leave the range of int if added plainly, such as INT_MAX - 1 + 10. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencySetter,
    ::testing::Values(
        SetterCase{"EqualValueChangesNothing", 5, [](auto& c) { c.set_CurrentCurrency(5); }, " |  | 5"},
        SetterCase{"ChangeIsWrittenFlushedThenAnnounced", 5, [](auto& c) { c.set_CurrentCurrency(8); },
                   "Set PPKey_Currency=8 Save(ok) | Changed(8) | 8"},
        SetterCase{"ResetAtZeroWritesAndFlushesWithoutEvent", 0, [](auto& c) { c.ResetCurrency(); },
                   "Set PPKey_Currency=0 Save(ok) |  | 0"},
        SetterCase{"ResetAtFiveAnnouncesThenWritesAgain", 5, [](auto& c) { c.ResetCurrency(); },
                   "Set PPKey_Currency=0 Save(ok) Set PPKey_Currency=0 Save(ok) | Changed(0) | 0"},
        SetterCase{"AddStopsAtTheUpperLimit", INT_MAX - 1, [](auto& c) { c.AddCurrency(10); },
                   "Set PPKey_Currency=2147483647 Save(ok) | Changed(2147483647) | 2147483647"},
        SetterCase{"AddStopsAtTheLowerLimit", INT_MIN + 1, [](auto& c) { c.AddCurrency(-10); },
                   "Set PPKey_Currency=-2147483648 Save(ok) | Changed(-2147483648) | -2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

// givenAmount picks the overload: the offset is passed to Execute(int) when it is true and stored
// in CurrencyOffset for Execute() when it is false.
struct EffectCase {
  const char* name;
  int balance;
  int offset;
  bool canGoNegative;
  bool givenAmount;
  int expected;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
class ChangeCurrencyEffectCases : public CurrencyControllerTest,
                                  public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ChangeCurrencyEffectCases, AddsTheOffsetWithinTheLimits) {
  const EffectCase& c = GetParam();
  MakeController(c.balance);
  auto* effect = Make("Effect")->AddComponent<ChangeCurrencyEffect>();
  effect->CanGoToNegativeCurrency = c.canGoNegative;
  if (c.givenAmount) {
    // CurrencyOffset keeps its default here, so 3 + 4 = 7 comes from the argument alone.
    effect->Execute(c.offset);
  } else {
    effect->CurrencyOffset = c.offset;
    effect->Execute();
  }
  EXPECT_EQ(currency->CurrentCurrency(), c.expected);
  // The fallback 12345 is no case's expected value, so a key that was never written cannot pass,
  // not even where 0 is expected.
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_Currency", 12345), c.expected);
  EXPECT_EQ(Problems(), "");
}

// 3 - 10 = -7 becomes 0 with the floor and stays -7 without it. INT_MIN + 3 - 10 lies below the
// range of int; wrapped around it would be a large positive number that a floor at 0 lets through,
// so the sum has to be limited before the floor is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeCurrencyEffectCases,
    ::testing::Values(EffectCase{"FloorKeepsZero", 3, -10, false, false, 0},
                      EffectCase{"WithoutFloorGoesNegative", 3, -10, true, false, -7},
                      EffectCase{"GivenAmountReplacesTheOffset", 3, 4, false, true, 7},
                      EffectCase{"NearTheMaximumStopsThere", INT_MAX - 3, 10, true, false, INT_MAX},
                      EffectCase{"NearTheMinimumWithFloorGivesZero", INT_MIN + 3, -10, false, false, 0},
                      EffectCase{"NearTheMinimumWithoutFloorStopsThere", INT_MIN + 3, -10, true, true,
                                 INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyControllerTest, EffectWithoutControllerLogsAndChangesNothing) {
  auto* effect = Make("Effect")->AddComponent<ChangeCurrencyEffect>();
  effect->Execute();
  // The second call shows that the report is not repeated: one line is expected for two calls.
  effect->Execute();
  EXPECT_EQ(Journal(), "");
  EXPECT_EQ(Problems(), "No CurrencyController in the scene; ChangeCurrencyEffect.Execute skipped\n");
}

struct WakeCase {
  const char* name;
  int stored;  // INT_MIN: nothing stored
  std::string journal;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
class CurrencyWake : public CurrencyControllerTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(CurrencyWake, StoredZeroWritesNothingOtherValuesAreWrittenBack) {
  const WakeCase& c = GetParam();
  if (c.stored != INT_MIN) engine::Prefs::SetInt("PPKey_Currency", c.stored);
  // Drops the entry left by storing the value above; otherwise StoredZero would show a write that
  // the controller did not make.
  Journal();
  auto* go = Make("Currency");
  // The object stays inactive until the listener is attached. On an active object the controller
  // would wake inside AddComponent, and the event of its wake would be raised before anyone
  // listened.
  go->SetActive(false);
  currency = go->AddComponent<CurrencyController>();
  currency->OnCurrencyChanged.AddListener([](int v) { Trace("Changed(" + std::to_string(v) + ")"); }, Key(2));
  go->SetActive(true);
  EXPECT_EQ(Journal() + " | " + TraceText(true), c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyWake,
    ::testing::Values(WakeCase{"NothingStored", INT_MIN, " | "}, WakeCase{"StoredZero", 0, " | "},
                      WakeCase{"StoredSeven", 7, "Set PPKey_Currency=7 Save(ok) | Changed(7)"},
                      WakeCase{"StoredNegative", -3, "Set PPKey_Currency=-3 Save(ok) | Changed(-3)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyControllerTest, RestartKeepsTheBalance) {
  MakeController();
  currency->AddCurrency(42);
  // The old controller belongs to the runtime that ends here, so currency must not be used
  // afterwards. The balance reaches the new controller through the preferences.
  Restart();
  auto* again = Make("Currency")->AddComponent<CurrencyController>();
  EXPECT_EQ(again->CurrentCurrency(), 42);
  EXPECT_EQ(CurrencyController::Instance().get(), again);
}

TEST_F(CurrencyControllerTest, InstanceIsSearchedAgainWhenTheCachedOneIsGone) {
  MakeController();
  EXPECT_EQ(CurrencyController::Instance().get(), currency);
  // Destroys within the call, without waiting for a frame, so the next lookup already has to come
  // back empty. The currency pointer is dangling from here on.
  engine::DestroyImmediate(currency->gameObject());
  EXPECT_FALSE(CurrencyController::Instance());
  auto* second = Make("Second")->AddComponent<CurrencyController>();
  EXPECT_EQ(CurrencyController::Instance().get(), second);
}

}  // namespace
