/*
 * Keeps each option's value as text in option_values and turns that text into the typed numbers
 * and flags held in engine_settings, search_control and two globals. set_option_defaults has to
 * run first, since init_settings parses the stored strings and would read 0 or false from empty
 * ones. After that, apply_option handles a change by storing the new text, reading it back through
 * the same getters and, for most options, sending a reply line.
 */
#include "options.h"

#include <climits>

#include "bitboard.h"
#include "handicap.h"
#include "search.h"
#include "think.h"
#include "tt.h"
#include "uci.h"

// An entry's position is its identity: option_values holds the current text at the same index.
// Entries whose second field is false are left out of print_options but can still be set by name.
// The range text is only printed; the limits that apply are the clamp calls in apply_hash and
// apply_option.
const uci_option option_table[OPTION_COUNT] = {
    {"Hash", true, "64", "spin", "min 2 max 256"},
    {"Ponder", false, "false", "check", ""},
    {"OwnBook", true, "false", "check", ""},
    {"MultiPV", false, "1", "spin", "min 1 max 300"},
    {"Sinful", true, "false", "check", ""},
    {"Decent", true, "false", "check", ""},
    {"MaterialWeight", false, "100", "spin", "min 0 max 1000"},
    {"OwnMaterialWeight", true, "100", "spin", "min 0 max 1000"},
    {"OppMaterialWeight", true, "100", "spin", "min 0 max 1000"},
    {"PSTWeight", true, "100", "spin", "min 0 max 1000"},
    {"PawnStructureWeight", true, "100", "spin", "min 0 max 1000"},
    {"PassedPawnWeight", true, "100", "spin", "min 0 max 1000"},
    {"MobilityWeight", true, "100", "spin", "min 0 max 1000"},
    {"ThreatWeight", true, "100", "spin", "min 0 max 1000"},
    {"KingAttackWeight", false, "100", "spin", "min 0 max 1000"},
    {"OwnKingAttackWeight", true, "100", "spin", "min 0 max 1000"},
    {"OppKingAttackWeight", true, "100", "spin", "min 0 max 1000"},
    {"KingShelterWeight", true, "100", "spin", "min 0 max 1000"},
    {"MaxDepth", false, "32", "spin", "min 1 max 128"},
    {"UCI_AnalyseMode", false, "false", "check", ""},
    {"RepeatScore", true, "-100", "spin", "min -30000 max 30000"},
};

std::string option_values[OPTION_COUNT];

// All zero until init_settings fills it, so a weight read before then would count as 0 percent.
settings_record engine_settings{};
std::uint8_t own_book_enabled = 0;
std::int32_t max_depth_setting = 0;

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns the index shared by option_table and option_values, or -1 for an unknown name.
// set_option_value tests for -1, while the getters use the result directly as an index.
int find_option(std::string_view name) {
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (equals_ignore_case(option_table[i].name, name)) return i;
  return -1;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

const char* flag_text(bool flag) { return flag ? "true" : "false"; }

// The weight options: name, the settings slot, and whether setting it is answered.
struct weight_option {
  const char* name;
  // A pointer to member, not an address: it is combined with engine_settings through .*, which
  // lets one loop write any of the weights.
  std::int32_t settings_record::*slot;
  bool replies;
};

// Each name must also be in option_table, because apply_option passes it to get_option_int. The
// order is free, as entries are found by name.
constexpr weight_option weight_options[] = {
    {"PawnStructureWeight", &settings_record::pawn_structure_pct, true},
    {"PSTWeight", &settings_record::pst_pct, false},
    {"MaterialWeight", &settings_record::material_pct, true},
    {"OwnMaterialWeight", &settings_record::own_material_pct, false},
    {"OppMaterialWeight", &settings_record::opp_material_pct, false},
    {"MobilityWeight", &settings_record::mobility_pct, true},
    {"ThreatWeight", &settings_record::threat_pct, true},
    {"KingAttackWeight", &settings_record::king_attack_pct, true},
    {"OwnKingAttackWeight", &settings_record::own_king_attack_pct, false},
    {"OppKingAttackWeight", &settings_record::opp_king_attack_pct, false},
    {"KingShelterWeight", &settings_record::king_shelter_pct, true},
    {"PassedPawnWeight", &settings_record::passed_pawn_pct, true},
};

// The start-up order in which the weights are read from their options.
constexpr const char* weight_start_order[] = {
    "PawnStructureWeight", "MaterialWeight",      "OwnMaterialWeight",   "OppMaterialWeight",
    "PSTWeight",           "MobilityWeight",      "ThreatWeight",        "KingAttackWeight",
    "OwnKingAttackWeight", "OppKingAttackWeight", "PassedPawnWeight",    "KingShelterWeight",
};

// Matches case exactly, unlike find_option. init_settings uses the result unchecked, so every name
// in weight_start_order must be spelled just as in weight_options.
std::int32_t settings_record::*weight_slot(std::string_view name) {
  for (const auto& w : weight_options)
    if (name == w.name) return w.slot;
  return nullptr;
}

// Expects the new text to be stored already. A size that clamps to the current one returns early,
// keeping the table and sending no reply: with 256 in use, "9999" changes nothing.
void apply_hash(std::string_view typed_name) {
  int v = clamp(get_option_int("Hash"), 2, 256);
  if (v == engine_settings.hash_mb) return;
  tt_free();
  engine_settings.hash_mb = v;
  tt_allocate(v);
  // The name is echoed as the user typed it. A string_view need not end in a zero byte, so its
  // length is passed through %.*s.
  send_line("info string %.*s is set to %dmb", static_cast<int>(typed_name.size()),
            typed_name.data(), engine_settings.hash_mb);
}

}  // namespace

// Reads optional white space, one optional sign and then digits, stopping at the first other
// character. "12abc" gives 12, and text without leading digits, the empty string included, gives
// 0.
int parse_int(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 keeps the next multiplication by ten well inside long long,
    // however many digits follow. The cap is one above INT_MAX so that "-2147483648" still negates
    // to exactly INT_MIN; a positive value that reaches it is lowered to INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// Folds only the letters A to Z, independent of locale. The length test comes first, so indexing b
// with a's positions stays in range.
bool equals_ignore_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

void set_option_defaults() {
  for (int i = 0; i < OPTION_COUNT; ++i) replace_string(option_values[i], option_table[i].default_text);
}

// The value printed after "default" is the current stored text, which equals the table's default
// only until the option is set.
void print_options() {
  for (int i = 0; i < OPTION_COUNT; ++i) {
    const uci_option& o = option_table[i];
    if (!o.listed) continue;
    const char* value = option_values[i].c_str();
    if (*o.range_text)
      send_line("option name %s type %s default %s %s", o.name, o.type_text, value, o.range_text);
    else if (std::string_view(o.type_text) == "button")
      send_line("option name %s type %s", o.name, o.type_text);
    else
      send_line("option name %s type %s default %s", o.name, o.type_text, value);
  }
}

// Stores the text unchecked, whatever the option's type or range. An unknown name returns false
// and changes nothing.
bool set_option_value(std::string_view name, std::string_view text) {
  int i = find_option(name);
  if (i < 0) return false;
  replace_string(option_values[i], text);
  return true;
}

// The name must exist in option_table, in any letter case; an unknown one would index with -1. The
// result is not clamped, so callers that need a range apply it themselves.
int get_option_int(std::string_view name) { return parse_int(option_values[find_option(name)]); }

// "true" and "yes" in any case, and "1", count as true. Everything else is false, including "on"
// and an empty string.
bool get_option_bool(std::string_view name) {
  const std::string& v = option_values[find_option(name)];
  return equals_ignore_case(v, "true") || equals_ignore_case(v, "yes") || v == "1";
}

// Copies the characters, so the caller's buffer may be reused afterwards.
void replace_string(std::string& slot, std::string_view text) { slot.assign(text); }

void init_settings() {
  engine_settings.hash_mb = get_option_int("Hash");
  searches_since_book = 0;
  seldepth = 0;
  handicap_search_count = big_blunder_count = blunder_count = small_margin_count = 0;
  // Weights are taken as parsed here, without the 0 to 1000 clamp that apply_option uses.
  for (const char* name : weight_start_order) engine_settings.*weight_slot(name) = get_option_int(name);
  max_depth_setting = get_option_int("MaxDepth");
  search_control.abort_search = 0;
  search_control.pondering = 0;
  search_control.bench_mode = 0;
  search_control.fixed_movetime = 0;
  search_control.poll_enabled = 1;
  search_control.time_budget_ms = 0;
  search_control.last_score = -30000;
  handicap_active = 0;
  own_book_enabled = get_option_bool("OwnBook");
  engine_settings.sinful = get_option_bool("Sinful");
  engine_settings.decent = get_option_bool("Decent");
  search_control.iteration_ms = 0;
  search_control.mate_in_one = 0;
  // Pondering starts off without reading the Ponder text; apply_option is what turns it on.
  search_control.ponder_enabled = 0;
  search_control.ponder_move = 0;
  init_tables();
  engine_settings.book_file = "Vorblit.bin";
  engine_settings.multipv = 1;
  engine_settings.analyse_mode = 0;
  engine_settings.stalemate_score = 0;
  engine_settings.repeat_score = -15;
  engine_settings.time_reserve_ms = 2000;
  engine_settings.fifty_move_score = -15;
  clear_search_moves();
}

// The text is stored before any branch runs, because each branch reads its value back from
// option_values. A name not in option_table stores nothing, matches no branch and gets no reply.
void apply_option(std::string_view name, std::string_view value_text) {
  set_option_value(name, value_text);
  const int typed_length = static_cast<int>(name.size());
  const char* typed = name.data();

  if (equals_ignore_case(name, "Hash")) {
    apply_hash(name);
  } else if (equals_ignore_case(name, "Ponder")) {
    search_control.ponder_enabled = get_option_bool("Ponder");
    send_line("info string Ponder is set to %s", flag_text(search_control.ponder_enabled));
  } else if (equals_ignore_case(name, "OwnBook")) {
    own_book_enabled = get_option_bool("OwnBook");
    send_line("info string OwnBook is set to %s", flag_text(own_book_enabled));
  } else if (equals_ignore_case(name, "Sinful")) {
    engine_settings.sinful = get_option_bool("Sinful");
    send_line("info string Sinful is set to %s", flag_text(engine_settings.sinful));
  } else if (equals_ignore_case(name, "Decent")) {
    engine_settings.decent = get_option_bool("Decent");
    send_line("info string Decent is set to %s", flag_text(engine_settings.decent));
  } else if (equals_ignore_case(name, "RepeatScore")) {
    engine_settings.repeat_score = clamp(get_option_int("RepeatScore"), -30000, 30000);
    send_line("info string %.*s is set to %d", typed_length, typed, engine_settings.repeat_score);
  } else if (equals_ignore_case(name, "MultiPV")) {
    engine_settings.multipv = clamp(get_option_int("MultiPV"), 1, 300);
    send_line("info string %.*s is set to %d", typed_length, typed, engine_settings.multipv);
  } else if (equals_ignore_case(name, "UCI_AnalyseMode")) {
    engine_settings.analyse_mode = get_option_bool("UCI_AnalyseMode");
    send_line("info string UCI_AnalyseMode is set to %s", flag_text(engine_settings.analyse_mode));
  } else {
    // Setting "pstweight" to "1500" stores that text, clamps the number to 1000, writes it to
    // pst_pct and stays silent because replies is false for that entry. When there is a reply, it
    // uses the table's spelling of the name.
    for (const auto& w : weight_options) {
      if (!equals_ignore_case(name, w.name)) continue;
      int v = clamp(get_option_int(w.name), 0, 1000);
      engine_settings.*w.slot = v;
      if (w.replies) send_line("info string %s is set to %d", w.name, v);
      return;
    }
  }
}
