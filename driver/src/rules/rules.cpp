/*
 * Finds legal moves by playing each candidate on the mailbox, testing whether the mover's king is
 * attacked and undoing it. GenerateLegalMoves loads the position, walks the 64 squares and sends
 * the side's pieces through PieceMoves to their generators, which record through AddMove. A
 * generator lifts its piece first and puts it back last, so the mailbox shows the loaded position
 * again when judge looks for check, mate or stalemate. The set-up and king tests at the end work
 * on their arguments alone.
 */
#include "rules/rules.h"

#include <algorithm>

#include "thread/text_util.h"

std::uint8_t MailSquare[MailboxSize + 1];
char MailPiece[MailboxSize + 1];
std::uint8_t MailWhite[MailboxSize + 1];
std::uint8_t MailBlack[MailboxSize + 1];

TRuleMove RuleMoves[RuleMoveCapacity + 1];
std::int32_t RuleMoveCount = 0;
std::uint8_t RuleInCheck = 0;
std::int32_t RuleCheckSquare = 0;
// Never destroyed: the worker may still generate moves while the process exits.
std::array<std::string, RuleMoveCapacity + 1>& RuleBoards = *new std::array<std::string, RuleMoveCapacity + 1>;

namespace {

// A step of -10 is one rank towards rank 8 and +1 one file towards h, so a knight's -21 is two
// ranks up and one file left. Even the longest jumps stay inside the arrays: 22 - 21 = 1 and 99 +
// 21 = 120.
constexpr int king_steps[] = {-11, -10, -9, -1, 1, 9, 10, 11};
constexpr int rook_steps[] = {-10, -1, 1, 10};
constexpr int bishop_steps[] = {-11, -9, 9, 11};
constexpr int knight_steps[] = {-21, -19, -12, -8, 8, 12, 19, 21};

// What one side's pieces need to know about their side of the board. White's and Black's
// generators (WhitePawnMoves ... BlackKingMoves, AddWhiteMove, AddBlackMove) are one generator
// each here, given the side.
struct SideRules {
  bool white;
  int push;              // a pawn's step forward
  int captures[2];       // a pawn's capturing steps
  int second_rank_low;   // mailbox indices of the pawns' home rank
  int home_row;          // mailbox index of the row's border cell before file a
  int fifth_rank_low;    // indices of the rank on which a pawn may take en passant
  char pawn, king, rook;
};
constexpr SideRules white_rules{true, -10, {-11, -9}, 82, 90, 52, 'P', 'K', 'R'};
constexpr SideRules black_rules{false, 10, {9, 11}, 32, 20, 62, 'p', 'k', 'r'};

// The generator's working state, renewed by each load.
struct Generator {
  // The king indices stay those of the loaded position, even while KingMoves tries other squares;
  // 0 means the side has no king.
  int white_king = 0;
  int black_king = 0;
  int ep_index = 0;
  std::uint8_t white_oo = 0, white_ooo = 0, black_oo = 0, black_ooo = 0;
  // Mailbox index on which a listed move must end; 0 lets every target through.
  int required_to = 0;
  bool store_boards = false;
};
Generator gen;

bool is_black_letter(char c) {
  return c == 'k' || c == 'q' || c == 'r' || c == 'b' || c == 'n' || c == 'p';
}

// Two border cells part file h from the next row's file a, which stops knights as well: h7 (39) +
// 12 gives 51, one short of a5 (52). Index 0, the answer for a bad square or name, is off the
// board too.
bool on_board(int index) { return index >= 1 && index <= MailboxSize && MailSquare[index] != 0; }

// Any letter but the six black ones counts as a white piece.
void set_cell(int index, char c) {
  // The three arrays must change together: own, enemy and the ray scan go by the colour arrays,
  // not by the letter.
  MailPiece[index] = c;
  MailBlack[index] = is_black_letter(c);
  MailWhite[index] = c != ' ' && !MailBlack[index];
}

bool own(int index, const SideRules& side) { return side.white ? MailWhite[index] : MailBlack[index]; }
bool enemy(int index, const SideRules& side) { return side.white ? MailBlack[index] : MailWhite[index]; }
bool attacked_by_enemy(int index, const SideRules& side) {
  return side.white ? AttackedByBlack(index) : AttackedByWhite(index);
}
int king_of(const SideRules& side) { return side.white ? gen.white_king : gen.black_king; }

std::string mailbox_board() {
  std::string board(64, '.');
  // Border cells hold square 0 and are skipped, so a8 (22) fills character 0 and h1 (99) character
  // 63.
  for (int index = 22; index <= 99; ++index)
    if (MailSquare[index] != 0 && MailPiece[index] != ' ') board[MailSquare[index] - 1] = MailPiece[index];
  return board;
}

// Records a move, the mailbox showing the position after it. A full list drops further moves.
void AddMove(int from, int to, int extra, bool test_king, const SideRules& side) {
  if (RuleMoveCount >= RuleMoveCapacity) return;
  if (gen.required_to != 0 && to != gen.required_to) return;
  // The attack test is the costly one and comes last. A side without a king skips it, so its moves
  // are listed unchecked.
  if (test_king && king_of(side) != 0 && attacked_by_enemy(king_of(side), side)) return;
  ++RuleMoveCount;
  // Trial moves never touch MailSquare, so the emptied origin still yields its square. A capture
  // on e4 (66) stores 37 as both To and Extra.
  RuleMoves[RuleMoveCount] = {MailSquare[from], MailSquare[to],
                              static_cast<std::uint8_t>(extra != 0 ? MailSquare[extra] : 0)};
  if (gen.store_boards) RuleBoards[RuleMoveCount] = mailbox_board();
}

// The lifted piece goes to the target, taking what stands there; the target is then put back.
void try_move(int from, int to, char piece, bool test_king, const SideRules& side) {
  const char saved = MailPiece[to];
  set_cell(to, piece);
  AddMove(from, to, saved != ' ' ? to : 0, test_king, side);
  set_cell(to, saved);
}

void StepMoves(int from, char piece, const int* steps, int step_count, int longest_run,
                const SideRules& side) {
  // Left on its square, the piece would still shield its king from the line it is leaving.
  set_cell(from, ' ');
  for (int s = 0; s < step_count; ++s) {
    int to = from + steps[s];
    // A longest run of 1 serves the knight, and 7 crosses the whole board. An own piece ends the
    // line before its square, an enemy piece after its capture.
    for (int run = 0; run < longest_run && on_board(to) && !own(to, side); ++run, to += steps[s]) {
      const bool capture = enemy(to, side);
      try_move(from, to, piece, true, side);
      if (capture) break;
    }
  }
  set_cell(from, piece);
}

// En passant only onto the empty target behind an opposing pawn on the capturing pawn's rank:
// an en-passant square that does not fit the board gives no capture.
bool en_passant_fits(int from, int to, const SideRules& side) {
  // White's c5 (54) takes towards d6 (45): the passed pawn must stand on 45 + 10 = 55, which is
  // d5.
  const int beside = to - side.push;
  const char enemy_pawn = side.white ? 'p' : 'P';
  return to == gen.ep_index && MailPiece[to] == ' ' && MailPiece[beside] == enemy_pawn &&
         from >= side.fifth_rank_low && from < side.fifth_rank_low + 8;
}

void PawnMoves(int from, const SideRules& side) {
  set_cell(from, ' ');
  const int one = from + side.push;
  if (on_board(one) && MailPiece[one] == ' ') {
    try_move(from, one, side.pawn, true, side);
    // Reached only when the first square is free, so a pawn cannot jump. From the home rank the
    // second square is on the board without a test: a2 (82) leads to 72 and 62.
    const int two = one + side.push;
    if (from >= side.second_rank_low && from < side.second_rank_low + 8 && MailPiece[two] == ' ')
      try_move(from, two, side.pawn, true, side);
  }
  for (int step : side.captures) {
    const int to = from + step;
    if (!on_board(to)) continue;
    if (enemy(to, side)) {
      try_move(from, to, side.pawn, true, side);
    } else if (gen.ep_index != 0 && en_passant_fits(from, to, side)) {
      const int beside = to - side.push;
      const char taken = MailPiece[beside];
      // Both pawns must be off their rank when the king is tested, since their leaving together
      // can open it to a rook or queen. Extra receives the taken pawn's square, not the target.
      set_cell(beside, ' ');
      set_cell(to, side.pawn);
      AddMove(from, to, beside, true, side);
      set_cell(to, ' ');
      set_cell(beside, taken);
    }
  }
  set_cell(from, side.pawn);
}

// Castling only with the king on e1 (e8) and the rook on its corner, whatever the rights say.
void CastlingMoves(int from, const SideRules& side) {
  const int a = side.home_row + 2, b = a + 1, c = a + 2, d = a + 3, e = a + 4, f = a + 5, g = a + 6,
            h = a + 7;
  if (from != e) return;
  const bool oo_right = side.white ? gen.white_oo : gen.black_oo;
  const bool ooo_right = side.white ? gen.white_ooo : gen.black_ooo;
  const bool king_side = oo_right && MailPiece[h] == side.rook && MailPiece[f] == ' ' && MailPiece[g] == ' ';
  const bool queen_side = ooo_right && MailPiece[a] == side.rook && MailPiece[b] == ' ' &&
                          MailPiece[c] == ' ' && MailPiece[d] == ' ';
  // One test of the king's own square serves both sides, as castling out of check is barred.
  if (!(king_side || queen_side) || attacked_by_enemy(e, side)) return;
  if (king_side && !attacked_by_enemy(f, side) && !attacked_by_enemy(g, side)) {
    set_cell(e, ' '), set_cell(f, side.rook), set_cell(g, side.king), set_cell(h, ' ');
    // The king test is off because gen still places the king on e; its new square was tested just
    // above.
    AddMove(e, g, 0, false, side);
    set_cell(e, side.king), set_cell(f, ' '), set_cell(g, ' '), set_cell(h, side.rook);
  }
  // Only the king's path, d and c, must be free of attack. The b square has to be empty, but may
  // be attacked.
  if (queen_side && !attacked_by_enemy(d, side) && !attacked_by_enemy(c, side)) {
    set_cell(a, ' '), set_cell(c, side.king), set_cell(d, side.rook), set_cell(e, ' ');
    AddMove(e, c, 0, false, side);
    set_cell(a, side.rook), set_cell(c, ' '), set_cell(d, ' '), set_cell(e, side.king);
  }
}

// The king tests its own targets, being lifted from its square.
void KingMoves(int from, const SideRules& side) {
  set_cell(from, ' ');
  for (int step : king_steps) {
    const int to = from + step;
    if (!on_board(to) || own(to, side)) continue;
    const char saved = MailPiece[to];
    set_cell(to, side.king);
    // The target is tested directly, as gen keeps the old king square. With the king lifted, a
    // rook on e8 checking e2 also covers e1 behind it.
    if (!attacked_by_enemy(to, side)) AddMove(from, to, saved != ' ' ? to : 0, false, side);
    set_cell(to, saved);
  }
  // Castling needs the king back first: its attack tests and its undoing both count on the king
  // standing on e.
  set_cell(from, side.king);
  CastlingMoves(from, side);
}

void PieceMoves(int from, const SideRules& side) {
  const char piece = MailPiece[from];
  switch (AsciiUpper(piece)) {
    case 'P': PawnMoves(from, side); break;
    case 'N': StepMoves(from, piece, knight_steps, 8, 1, side); break;
    case 'B': StepMoves(from, piece, bishop_steps, 4, 7, side); break;
    case 'R': StepMoves(from, piece, rook_steps, 4, 7, side); break;
    case 'Q': StepMoves(from, piece, king_steps, 8, 7, side); break;
    case 'K': KingMoves(from, side); break;
    default: break;  // a foreign letter blocks lines and can be taken, but never moves
  }
}

void load(const TBoardPos& pos) {
  // This also clears the target filter and the store flag, so the caller must set them after
  // loading.
  gen = Generator{};
  gen.ep_index = pos.EpSquare.size() == 2 ? NameToMailbox(pos.EpSquare) : 0;
  for (int square = 1; square <= 64; ++square) {
    const int index = SquareToMailbox(square);
    const auto i = static_cast<std::size_t>(square - 1);
    // A board text shorter than 64 characters leaves the remaining squares empty.
    const char c = i < pos.Board.size() && pos.Board[i] != '.' ? pos.Board[i] : ' ';
    set_cell(index, c);
    if (c == 'K') gen.white_king = index;
    if (c == 'k') gen.black_king = index;
  }
  gen.white_oo = pos.WhiteOO;
  gen.white_ooo = pos.WhiteOOO;
  gen.black_oo = pos.BlackOO;
  gen.black_ooo = pos.BlackOOO;
  RuleMoveCount = 0;
}

// A side without a king (a host's odd position) is neither in check nor mated.
void judge(const SideRules& side) {
  const int king = king_of(side);
  if (king == 0) {
    RuleInCheck = 0;
    RuleCheckSquare = 0;
    return;
  }
  const bool attacked = attacked_by_enemy(king, side);
  const std::uint8_t square = MailSquare[king];
  // Expects the full, unfiltered list, since an empty one is taken as mate or stalemate. Entry 1
  // then carries the king's square in all three fields, though the count is negative.
  if (RuleMoveCount == 0) {
    RuleMoveCount = attacked ? -1 : -2;
    RuleMoves[1] = {square, square, square};
    RuleInCheck = attacked;
    RuleCheckSquare = square;
    return;
  }
  RuleInCheck = attacked;
  RuleCheckSquare = attacked ? square : 0;
}

// Looks outward from the square for attackers of one colour. What stands on the square itself is
// ignored, and a pinned piece still attacks.
template <bool ByWhite>
bool attacked(int index) {
  if (!on_board(index)) return false;
  const std::uint8_t* friends = ByWhite ? MailWhite : MailBlack;
  const std::uint8_t* blockers = ByWhite ? MailBlack : MailWhite;
  const auto cast = [](char white_letter) { return ByWhite ? white_letter : AsciiLower(white_letter); };
  const auto ray_hits = [&](const int* steps, char slider) {
    for (int s = 0; s < 4; ++s) {
      // A defender ends the ray, which is why a moving king has to be lifted first. The attackers'
      // own first piece ends it as well, hitting only if it is a queen or the given slider.
      for (int to = index + steps[s], run = 0; run < 7 && on_board(to) && !blockers[to];
           ++run, to += steps[s]) {
        if (!friends[to]) continue;
        if (MailPiece[to] == cast('Q') || MailPiece[to] == cast(slider)) return true;
        break;
      }
    }
    return false;
  };
  if (ray_hits(rook_steps, 'R') || ray_hits(bishop_steps, 'B')) return true;
  for (int step : knight_steps)
    if (on_board(index + step) && MailPiece[index + step] == cast('N')) return true;
  // These are the pawn's capturing steps reversed: a white pawn capturing by -9 or -11 stands at
  // +9 or +11 from its target.
  const int pawn_steps[2] = {ByWhite ? 9 : -11, ByWhite ? 11 : -9};
  for (int step : pawn_steps)
    if (on_board(index + step) && MailPiece[index + step] == cast('P')) return true;
  for (int step : king_steps)
    if (on_board(index + step) && MailPiece[index + step] == cast('K')) return true;
  return false;
}

}  // namespace

void InitMailbox() {
  std::fill(std::begin(MailSquare), std::end(MailSquare), std::uint8_t{0});
  std::fill(std::begin(MailPiece), std::end(MailPiece), ' ');
  std::fill(std::begin(MailWhite), std::end(MailWhite), std::uint8_t{0});
  std::fill(std::begin(MailBlack), std::end(MailBlack), std::uint8_t{0});
  for (int square = 1; square <= 64; ++square)
    MailSquare[SquareToMailbox(square)] = static_cast<std::uint8_t>(square);
}

void GenerateLegalMoves(const TBoardPos& pos, char piece, std::string_view excluded_from,
                        std::string_view required_to, bool store_boards) {
  // a8 holds square 1 once the mailbox is set up, so the setup runs on first use only.
  if (MailSquare[22] == 0) InitMailbox();
  load(pos);
  const bool all_pieces = piece == ' ';
  // A name that is empty or malformed becomes 0, which matches no square and so switches the
  // filter off.
  const int excluded = all_pieces ? 0 : NameToMailbox(excluded_from);
  gen.required_to = all_pieces ? 0 : NameToMailbox(required_to);
  gen.store_boards = store_boards;
  const SideRules& side = pos.Side == 'w' ? white_rules : black_rules;
  for (int square = 1; square <= 64; ++square) {
    const int index = SquareToMailbox(square);
    if (!own(index, side) || index == excluded) continue;
    if (!all_pieces && MailPiece[index] != piece) continue;
    PieceMoves(index, side);
  }
  // A list for one piece is not judged: it may be empty without mate, and the check results keep
  // their earlier values.
  if (all_pieces) judge(side);
}

bool AttackedByWhite(int index) { return attacked<true>(index); }
bool AttackedByBlack(int index) { return attacked<false>(index); }

bool IsLegalSetup(std::string_view board) {
  constexpr std::string_view letters = "KQRBNPkqrbnp?";
  // Slots follow the letters: 0-5 for White's K to P, 6-11 for Black's, 12 for anything foreign.
  int count[13] = {};
  int white_king = 0, black_king = 0;
  for (std::size_t i = 0; i < board.size() && i < 64; ++i) {
    if (board[i] == '.') continue;
    const std::size_t at = letters.find(board[i]);
    ++count[at == std::string_view::npos ? 12 : at];
    if (board[i] == 'K') white_king = SquareToMailbox(static_cast<int>(i) + 1);
    if (board[i] == 'k') black_king = SquareToMailbox(static_cast<int>(i) + 1);
  }
  // Pieces beyond the initial set must be promoted pawns. Two queens and three rooks make a
  // surplus of 2, leaving room for at most 6 pawns.
  const auto surplus = [&](int first) {
    const int queens = count[first + 1], rooks = count[first + 2], bishops = count[first + 3],
              knights = count[first + 4];
    return std::max(queens - 1, 0) + std::max(rooks - 2, 0) + std::max(bishops - 2, 0) +
           std::max(knights - 2, 0);
  };
  return count[12] == 0 && count[0] == 1 && count[6] == 1 && count[5] <= 8 && count[11] <= 8 &&
         surplus(0) <= 8 - count[5] && surplus(6) <= 8 - count[11] &&
         !KingsAdjacent(white_king, black_king);
}

// Border cells keep neighbouring rows from being confused: h8 (29) and a7 (32) differ by 3. A
// missing king, 0, is next to no square, as these start at 22.
bool KingsAdjacent(int index_a, int index_b) {
  const int d = index_a > index_b ? index_a - index_b : index_b - index_a;
  return d == 1 || d == 9 || d == 10 || d == 11;
}

// Names the king nearer rank 1 when the two touch across ranks: e1 (96) against e2 (86) gives 10,
// so 'w'. Kings side by side or apart give a blank.
char KingsSide(int white_king_index, int black_king_index) {
  const int d = white_king_index - black_king_index;
  if (d == 9 || d == 10 || d == 11) return 'w';
  if (d == -9 || d == -10 || d == -11) return 'b';
  return ' ';
}

int SquareToMailbox(int square) {
  if (square < 1 || square > 64) return 0;
  // Each full row of eight adds two border cells: e4 is square 37, so 37 + 21 + 2 * 4 = 66.
  return square + 21 + 2 * ((square - 1) / 8);
}

int NameToMailbox(std::string_view name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return 0;
  return (8 - (name[1] - '0')) * 10 + 21 + (name[0] - 'a' + 1);
}
