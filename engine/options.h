// The UCI option table and the settings record that evaluation, search and time control read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct uci_option {
  const char* name;
  bool listed;  // shown by the "uci" reply
  const char* default_text;
  const char* type_text;
  const char* range_text;
};

constexpr int OPTION_COUNT = 21;
extern const uci_option option_table[OPTION_COUNT];
extern std::string option_values[OPTION_COUNT];  // the value text of each entry, as typed

struct settings_record {
  std::int32_t hash_mb;
  std::int32_t multipv;
  std::int32_t repeat_score;
  std::int32_t time_reserve_ms;
  std::int32_t fifty_move_score;
  std::int32_t stalemate_score;
  std::int32_t pawn_structure_pct;
  std::int32_t pst_pct;
  std::int32_t material_pct;
  std::int32_t own_material_pct;
  std::int32_t opp_material_pct;
  std::int32_t mobility_pct;
  std::int32_t threat_pct;
  std::int32_t king_attack_pct;
  std::int32_t own_king_attack_pct;
  std::int32_t opp_king_attack_pct;
  std::int32_t passed_pawn_pct;
  std::int32_t king_shelter_pct;
  std::string book_file;
  std::uint8_t analyse_mode;
  std::uint8_t sinful;
  std::uint8_t decent;
};

extern settings_record engine_settings;
extern std::uint8_t own_book_enabled;
extern std::int32_t max_depth_setting;

// atoi's rules (leading blanks, a sign, digits up to the first other character, 0 when there
// are none), but out-of-range values saturate instead of being undefined.
int parse_int(std::string_view text);

bool equals_ignore_case(std::string_view a, std::string_view b);

void set_option_defaults();
void print_options();
bool set_option_value(std::string_view name, std::string_view text);
int get_option_int(std::string_view name);
bool get_option_bool(std::string_view name);
void replace_string(std::string& slot, std::string_view text);
void init_settings();
void apply_option(std::string_view name, std::string_view value_text);
