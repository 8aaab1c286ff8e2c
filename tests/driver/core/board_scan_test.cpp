// What the user does on the Board page, recognised by the real worker: moves, captures,
// promotions, castlings, takebacks, new games and set-ups, and the marks that guide the user.
#include <gtest/gtest.h>

#include <mutex>

#include "driver_session.h"
#include "thread/board_exports.h"
#include "thread/device.h"
#include "thread/driver_control.h"
#include "thread/exports_logic.h"
#include "thread/host_state.h"
#include "thread/notation.h"
#include "thread/settings.h"

namespace {

// The flag is written under DriverLock, the lock the session also takes for its connection
// settings and for reading PhysicalBoard.
void show_possible_moves(bool on) {
  std::lock_guard lock(DriverLock);
  OptShowPoss = on;
}

// The side to move that the Board page shows last.
char shown_side(const DriverSession& s) {
  // Works on a copy of the recorded calls and searches it from the newest. A matching call ends in
  // ",w)" or ",b)", so the side is the character before the closing parenthesis. The matched
  // prefix has 19 characters, so size() - 2 cannot wrap. A blank comes back when no scanned board
  // was shown yet.
  const std::vector<std::string> calls = s.window.calls();
  for (auto call = calls.rbegin(); call != calls.rend(); ++call)
    if (call->rfind("show_scanned_board(", 0) == 0) return (*call)[call->size() - 2];
  return ' ';
}

// The host's text of the move read from the user's squares in the position.
std::string move_text(const std::string& fen, const std::string& command) {
  TBoardMove move;
  // A command is "M", the two squares and, for a promotion, "/" with the piece, as in "Me7e8/Q".
  // HostKind is read at this moment, so call this after StartConfirmed has settled the kind.
  ParseMove(command, ParseFenText(fen), move, HostKind);
  return FormatMove(move);
}

TEST(BoardScan, LiftingMarksTheSquareAndItsTargetsAndPuttingDownReportsTheMove) {
  DriverSession s;
  StartConfirmed(s, 1);
  show_possible_moves(true);
  s.lift("e2");
  // Waiting for the 'F' on the lifted square shows that the worker has handled the lift, so the
  // two target marks can then be read without a wait of their own.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F'; }));
  EXPECT_EQ(s.mark("e3"), 'L');
  EXPECT_EQ(s.mark("e4"), 'L');
  s.put("e4", 'P');
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  // The marks come from a snapshot and the side from a recorded window call, so both are polled
  // together rather than one being assumed to follow the other. 64 dots mean that no square is
  // marked.
  EXPECT_TRUE(s.pump_until([&] { return s.marks() == std::string(64, '.') && shown_side(s) == 'b'; }));
  // The recorded callbacks must all have run on the test's thread, the one that ticks the timer.
  EXPECT_EQ(ForeignThreadCalls, 0);
}

TEST(BoardScan, PiecesThatFitNoMoveAreMarkedAsErrors) {
  DriverSession s;
  StartConfirmed(s, 1);
  // A piece without a legal move.
  s.lift("a1");
  // At the start the rook on a1 is shut in by its own a2 pawn and b1 knight.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("a1") == 'E'; }));
  s.put("a1", 'R');
  ASSERT_TRUE(s.pump_until([&] { return s.marks() == std::string(64, '.'); }));
  // A knight put where no move takes it.
  s.lift("g1");
  // From g1 a knight reaches e2, f3 or h3, and e2 holds a pawn. So g4 fits no legal move while g1
  // stands empty.
  s.put("g4", 'N');
  ASSERT_TRUE(s.pump_until([&] { return s.mark("g4") == 'E'; }));
  EXPECT_EQ(s.mark("g1"), 'E');  // an error turns every other mark into one
  // The mistake is put right without going back to g1: with g1 empty and the knight on f3 the
  // board equals the one after Ng1-f3, and that move is reported.
  s.move("g4", "f3");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Ng1Nf3)"));
}

TEST(BoardScan, CapturePromotionAndEnPassant) {
  struct Case {
    const char* fen;
    std::vector<std::pair<std::string, char>> steps;  // square, piece ('.' lifts)
    const char* command;
    const char* pending_square;  // marked before the last step
    char pending_mark;
  };
  // In order: a plain capture, a promotion where the pawn reaches e8 before a queen replaces it, a
  // black promotion with the queen put down directly, and an en passant capture whose captured
  // pawn is lifted last.
  const Case cases[] = {
      {"4k3/8/5n2/4P3/8/8/8/4K3 w - - 0 1", {{"e5", '.'}, {"f6", 'P'}}, "Me5f6", nullptr, ' '},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", {{"e7", '.'}, {"e8", 'P'}, {"e8", 'Q'}}, "Me7e8/Q", "e8", 'P'},
      {"4k3/8/8/8/8/8/3p4/K7 b - - 0 1", {{"d2", '.'}, {"d1", 'q'}}, "Md2d1/q", nullptr, ' '},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", {{"e5", '.'}, {"d6", 'P'}, {"d5", '.'}}, "Me5d6", "d5", 'C'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    DriverSession s;
    StartConfirmed(s, 1);
    ShowConfirmed(s, c.fen);
    // Taken after the position is confirmed, so that entries from starting the session cannot
    // satisfy the wait below.
    const size_t from = HostLog.size();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // Two cases are unfinished before their last step and must say what is missing: 'P' on e8
      // while a pawn stands there, and 'C' on d5 while the pawn taken en passant is still on the
      // board.
      if (i + 1 == c.steps.size() && c.pending_square) {
        ASSERT_TRUE(s.pump_until([&] { return s.mark(c.pending_square) == c.pending_mark; })) << s.marks();
      }
      s.put(c.steps[i].first, c.steps[i].second);
      // Gives the worker time to see each step as a board of its own before the next one is
      // published.
      s.pump_for(30);
    }
    // The side to move in the FEN decides which of the two move callbacks has to be called.
    const bool white = ParseFenText(c.fen).Side == 'w';
    const std::string expected =
        std::string(white ? "WhiteMoveInput(" : "BlackMoveInput(") + move_text(c.fen, c.command) + ")";
    EXPECT_TRUE(s.wait_log(expected, from)) << expected;
  }
}

TEST(BoardScan, CastlingIsFollowedUntilTheRookArrives) {
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
  DriverSession s;
  StartConfirmed(s, 1);
  ShowConfirmed(s, fen);
  s.move("e1", "g1");
  // With the king on g1 the castling is half done, so the marks ask for the rook: 'F' where it
  // stands, 'T' where it belongs.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("h1") == 'F' && s.mark("f1") == 'T'; })) << s.marks();
  // The whole log can be tested for emptiness because kind 1 registers no StableBoard callback
  // here, which would add entries of its own.
  EXPECT_EQ(HostLog.size(), 0u);
  s.move("h1", "f1");
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(" + move_text(fen, "Me1g1") + ")"));
}

TEST(BoardScan, ARookMovedFirstIsARookMove) {
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
  DriverSession s;
  StartConfirmed(s, 1);
  ShowConfirmed(s, fen);
  // The same position as in the castling test, but h1-f1 is a complete legal move by itself, so it
  // is reported without waiting for the king.
  s.move("h1", "f1");
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(Rh1Rf1)"));
}

TEST(BoardScan, TakingBackTheLastMove) {
  DriverSession s;
  StartConfirmed(s, 1);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  s.move("e7", "e5");
  ASSERT_TRUE(s.wait_log("BlackMoveInput(pe7pe5)"));
  // Back with e5: the move before may be taken back next.
  s.move("e5", "e7");
  ASSERT_TRUE(s.wait_log("BlackTakeback()"));
  // 'B' on e2 and e4 offers 1.e4 as the next move to take back. Black is to move again, since it
  // was Black's move that was undone.
  EXPECT_TRUE(s.pump_until([&] { return s.mark("e2") == 'B' && s.mark("e4") == 'B' && shown_side(s) == 'b'; }))
      << s.marks();
  // Back with e4: nothing before it.
  const size_t from = HostLog.size();
  s.move("e4", "e2");
  ASSERT_TRUE(s.wait_log("WhiteTakeback()", from));
  EXPECT_TRUE(s.pump_until([&] { return s.marks() == std::string(64, '.'); })) << s.marks();
}

TEST(BoardScan, TakingBackACaptureWantsTheCapturedPieceBack) {
  DriverSession s;
  StartConfirmed(s, 1);
  const std::string fen = "4k3/8/5n2/4P3/8/8/8/4K3 w - - 0 1";
  ShowConfirmed(s, fen);
  // move() writes the pawn over the knight, so one published board holds the finished capture.
  s.move("e5", "f6");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(" + move_text(fen, "Me5f6") + ")")) << ::testing::PrintToString(HostLog);
  s.move("f6", "e5");
  // The pawn is back on e5 but f6 is empty, which is not yet the position before the capture. 'C'
  // marks where the captured piece is due.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("f6") == 'C'; })) << s.marks();
  EXPECT_EQ(s.mark("b8"), 'P');  // the knight's home squares
  EXPECT_EQ(s.mark("g8"), 'P');
  // Counting from here shows that the takeback is reported after the knight's return and not for
  // the pawn's move alone.
  const size_t from = HostLog.size();
  s.put("f6", 'n');
  EXPECT_TRUE(s.wait_log("WhiteTakeback()", from));
}

// Kind 0 confirms the new game first; the board keeps its turn through that.
TEST(BoardScan, TheStartPositionSetUpIsANewGameAlsoTurnedRound) {
  for (const auto& [kind, turned] : {std::pair{5, false}, {5, true}, {0, false}, {0, true}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind << (turned ? " turned" : ""));
    DriverSession s;
    StartConfirmed(s, kind);
    s.move("e2", "e4");
    ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
    std::string start = StartPos.Board;
    // Reversing the 64 characters turns the board by half a circle: index i goes to 63 - i, so
    // what stood on e2 is now on d7.
    if (turned) std::reverse(start.begin(), start.end());
    s.publish(start);
    ASSERT_TRUE(s.wait_log("NewGame(" + std::string(StartBoardText) + ")"));
    // Kind 0 has to pass the confirmation before moves are read again, while kind 5 plays on at
    // once.
    if (kind == 0) {
      ASSERT_TRUE(s.confirm(0));
    }
    EXPECT_EQ(BoardFlipped.load(), turned);
    // The next move is read on the board as it stands: e2-e4 is d7-d5 on a turned one.
    const size_t from = HostLog.size();
    // The pause lets the worker settle on the new game before move() copies its board and edits
    // it.
    s.pump_for(50);
    s.move(turned ? "d7" : "e2", turned ? "d5" : "e4");
    // The first e2-e4 left the same line in the log, so without the start index this would pass at
    // once.
    EXPECT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)", from));
  }
}

TEST(BoardScan, LucasChessTakesNoStartPositionOnTheBoardAsNewGame) {
  DriverSession s;
  StartConfirmed(s, 1);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(Pe2Pe4)"));
  // After 1.e4 this one board can be read in two ways, as a new game or as e4 taken back. Kind 1
  // must choose the second.
  s.publish(StartPos.Board);  // the takeback instead
  EXPECT_TRUE(s.wait_log("WhiteTakeback()"));
  EXPECT_EQ(std::count(HostLog.begin(), HostLog.end(), "NewGame(" + std::string(StartBoardText) + ")"), 0);
}

TEST(BoardScan, CheckmateIsMarkedAndNoMoveIsTaken) {
  DriverSession s;
  StartConfirmed(s, 1);
  ShowConfirmed(s, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
  // The rook on a8 checks along the eighth rank, and the king's own pawns on f7, g7 and h7 close
  // its way out.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("g8") == 'M'; })) << s.marks();
  // Moving the g-pawn leaves the check standing, so it is no legal move and g7 is marked as an
  // error.
  s.move("g7", "g6");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("g7") == 'E'; })) << s.marks();
  EXPECT_TRUE(HostLog.empty());
}

TEST(BoardScan, CheckIsMarkedOnTheKing) {
  DriverSession s;
  StartConfirmed(s, 1);
  ShowConfirmed(s, "4k3/8/8/8/8/8/4R3/4K3 b - - 0 1");
  EXPECT_TRUE(s.pump_until([&] { return s.mark("e8") == '+'; })) << s.marks();

}

// The position's own marks stay once confirmed, and come back when a piece lifted is put back.
TEST(BoardScan, CheckMateAndStalemateMarksStayWhileTheBoardShowsThePosition) {
  struct Case {
    const char* fen;
    const char* king;
    char mark;
    const char* lifted;
    char piece;
  };
  // Check by the rook on the open e-file, mate on the back rank, and stalemate, where the queen on
  // f7 covers g7, g8 and h7 without attacking the king on h8.
  const Case cases[] = {
      {"4k3/8/8/8/8/8/4R3/4K3 b - - 0 1", "e8", '+', "e8", 'k'},
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "g8", 'M', "g7", 'p'},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "h8", 'S', "h8", 'k'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    DriverSession s;
    StartConfirmed(s, 1);
    ShowConfirmed(s, c.fen);
    s.pump_for(200);  // several polls of the unchanged board
    EXPECT_EQ(s.mark(c.king), c.mark) << s.marks();
    s.lift(c.lifted);
    // Where the king itself is lifted, this waits until its mark is gone. Otherwise the last check
    // could be met by the old mark.
    ASSERT_TRUE(s.pump_until([&] { return s.mark(c.lifted) != c.mark; })) << s.marks();
    s.put(c.lifted, c.piece);
    EXPECT_TRUE(s.pump_until([&] { return s.mark(c.king) == c.mark; })) << s.marks();
  }
}

// Only a piece lifted: a capture listed first from its square marks nothing on the captured one.
TEST(BoardScan, LiftingAPieceThatCanCaptureMarksNoCapture) {
  DriverSession s;
  StartConfirmed(s, 1);
  // The knight's one move is c3xb5.
  ShowConfirmed(s, "4k3/8/8/1p1P4/P3P3/2N5/P3P3/1B1QK3 w - - 0 1");
  // Its seven other targets, a2, a4, b1, d1, d5, e2 and e4, all hold White's own pieces.
  s.lift("c3");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("c3") == 'F'; })) << s.marks();
  // Time for a wrong mark to turn up. A check made at once could miss one that comes a little
  // later.
  s.pump_for(100);
  EXPECT_EQ(s.mark("b5"), '.') << s.marks();
  s.put("b5", 'N');
  EXPECT_TRUE(s.wait_log("WhiteMoveInput(Nc3Nb5)")) << ::testing::PrintToString(HostLog);
}

// The host's capture: the user lifts the captured piece first, as on a real board.
TEST(BoardScan, LiftingTheCapturedPieceOfTheHostsCaptureIsNoError) {
  DriverSession s;
  StartConfirmed(s, 5);
  ShowConfirmed(s, "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2");
  // Not confirmed, unlike ShowConfirmed: the position differs from the board by the host's move
  // exd5, which the user still has to carry out.
  DllWritePosition("rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e4") == 'F' && s.mark("d5") == 'C'; })) << s.marks();
  s.lift("d5");
  s.pump_for(200);
  EXPECT_EQ(s.marks().find('E'), std::string::npos) << s.marks();
  // d5 is already empty, so this puts the pawn on a free square and completes the move in the
  // usual order of the hand.
  s.move("e4", "d5");
  EXPECT_TRUE(s.pump_until([&] { return s.marks() == std::string(64, '.') && shown_side(s) == 'b'; })) << s.marks();
}

TEST(BoardScan, SetupEndsWhenBothKingsStandApartAndTheLastKingPlacedGivesTheMove) {
  for (const bool white_king_last : {true, false}) {
    SCOPED_TRACE(white_king_last);
    DriverSession s;
    StartConfirmed(s, 3);
    ASSERT_TRUE(SetupAvailable);
    // Both kings off the board is the sign that starts a set-up. Window state 3 is the Setup page.
    s.lift("e1");
    s.lift("e8");
    ASSERT_TRUE(s.wait_log("StartSetup()"));
    ASSERT_TRUE(s.wait_state(3));
    std::string board(64, '.');
    // NameToSquare counts from 1 and the board text from 0, with a8 first, hence the minus one.
    board[static_cast<size_t>(NameToSquare("a2") - 1)] = 'P';
    s.publish(board);
    s.pump_for(30);
    const char first = white_king_last ? 'k' : 'K';
    const char second = white_king_last ? 'K' : 'k';
    s.put(first == 'k' ? "h8" : "a1", first);
    s.pump_for(30);
    const size_t from = HostLog.size();
    s.put(second == 'k' ? "h8" : "a1", second);
    // Digits count empty squares over the whole board, not per rank: 7 empty, k on h8, 40 empty, P
    // on a2, 7 empty, K on a1, 7 empty, 64 in all.
    const std::string text = white_king_last ? "StopSetupWTM(7k40P7K7)" : "StopSetupBTM(7k40P7K7)";
    ASSERT_TRUE(s.wait_log(text, from)) << ::testing::PrintToString(HostLog);
    EXPECT_TRUE(s.wait_log("StableBoard(7k40P7K7)", from));
  }
}

TEST(BoardScan, SetupEnteredDuringAHostMoveStartsFromTheBoardWithoutKings) {
  DriverSession s;
  StartConfirmed(s, 3);
  DllWritePosition("rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR");  // the host plays 1.e4
  // Makes sure that the host's move is pending before the kings go. The user never plays it, so
  // the e2 pawn is still at home in the expected board.
  ASSERT_TRUE(s.pump_until([&] { return s.mark("e2") == 'F'; }));
  s.lift("e1");
  s.lift("e8");
  ASSERT_TRUE(s.wait_state(3));
  std::string without_kings = StartPos.Board;
  without_kings[static_cast<size_t>(NameToSquare("e1") - 1)] = '.';
  without_kings[static_cast<size_t>(NameToSquare("e8") - 1)] = '.';
  // The Setup page and the host see the board as the user left it, not the position with kings.
  EXPECT_TRUE(s.pump_until([&] {
    const std::vector<std::string> calls = s.window.calls();
    return std::find(calls.begin(), calls.end(), "show_setup_board(" + without_kings + ")") != calls.end();
  })) << ::testing::PrintToString(s.window.calls());
  EXPECT_TRUE(s.wait_log("StableBoard(" + FormatBoardText(without_kings) + ")"));
}

TEST(BoardScan, SetupKingsSideBySideTurnTheSetupBoard) {
  DriverSession s;
  StartConfirmed(s, 3);
  s.lift("e1");
  s.lift("e8");
  ASSERT_TRUE(s.wait_state(3));
  std::string board(64, '.');
  // The white king above the black one: the board stands turned.
  board[static_cast<size_t>(NameToSquare("d5") - 1)] = 'K';
  board[static_cast<size_t>(NameToSquare("d4") - 1)] = 'k';
  s.publish(board);
  ASSERT_TRUE(s.pump_until([] { return FormModel.SetupFlipped.load(); }));
  // The kings change places, Black's now above White's, and the flag must go back as well: it
  // follows the board and does not stay set.
  std::swap(board[static_cast<size_t>(NameToSquare("d5") - 1)], board[static_cast<size_t>(NameToSquare("d4") - 1)]);
  s.publish(board);
  EXPECT_TRUE(s.pump_until([] { return !FormModel.SetupFlipped.load(); }));
}

TEST(BoardScan, ASetupEndingInTheStartPositionTurnedRoundIsANewGameOnATurnedBoard) {
  DriverSession s;
  StartConfirmed(s, 3);
  s.lift("e1");
  s.lift("e8");
  ASSERT_TRUE(s.wait_state(3));
  std::string turned = StartPos.Board;
  std::reverse(turned.begin(), turned.end());
  std::string without_kings = turned;
  for (char& c : without_kings)
    if (c == 'K' || c == 'k') c = '.';
  s.publish(without_kings);
  s.pump_for(30);
  std::string black_king_only = without_kings;
  // On the turned board the black king stands on d1: index 4 becomes 63 - 4 = 59. Looking it up in
  // the full board saves working that out.
  black_king_only[turned.find('k')] = 'k';
  s.publish(black_king_only);
  s.pump_for(30);
  const size_t from = HostLog.size();
  // The second king completes the set-up. The host receives the start position in its normal form,
  // and the turn shows in BoardFlipped alone.
  s.publish(turned);
  ASSERT_TRUE(s.wait_log("NewGame(" + std::string(StartBoardText) + ")", from)) << ::testing::PrintToString(HostLog);
  EXPECT_TRUE(BoardFlipped);
}

TEST(BoardScan, FritzHearsEachStepOfACastlingTakenBack) {
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
  DriverSession s;
  StartConfirmed(s, 4);
  ShowConfirmed(s, fen);
  s.move("e1", "g1");
  s.pump_for(30);
  s.move("h1", "f1");
  ASSERT_TRUE(s.wait_log("WhiteMoveInput(" + move_text(fen, "Me1g1") + ")"));
  // Back: the king first, then the rook.
  s.move("g1", "e1");
  ASSERT_TRUE(s.pump_until([&] { return s.mark("f1") == 'F' && s.mark("h1") == 'T'; })) << s.marks();
  // The king is back already at this point, yet its two steps are expected after this index: they
  // are told when the takeback is complete.
  const size_t from = HostLog.size();
  s.move("f1", "h1");
  ASSERT_TRUE(s.wait_log("WhiteTakeback()", from)) << ::testing::PrintToString(HostLog);
  std::vector<std::string> scans;
  for (size_t i = from; i < HostLog.size(); ++i)
    if (HostLog[i].rfind("Scan(", 0) == 0) scans.push_back(HostLog[i]);
  // Only the placement counts here, so the remaining FEN fields are fixed fillers.
  auto scan_of = [](const char* board_fen) {
    return "Scan(" + FormatBoardText(ParseFenText(std::string(board_fen) + " w - - 0 1")) + ")";
  };
  // Each move was published as one board but is told in two steps: king lifted, king on e1, rook
  // lifted, rook on h1.
  EXPECT_EQ(scans, (std::vector<std::string>{scan_of("4k3/8/8/8/8/8/8/5R2"), scan_of("4k3/8/8/8/8/8/8/4KR2"),
                                             scan_of("4k3/8/8/8/8/8/8/4K3"), scan_of("4k3/8/8/8/8/8/8/4K2R")}));
}

TEST(BoardScan, ArenaConfirmsTheNewGameSetUpOnTheBoard) {
  DriverSession s;
  StartConfirmed(s, 0);
  s.move("e2", "e4");
  ASSERT_TRUE(s.wait_log("StableBoard(rnbqkbnrpppppppp20P11PPPP1PPPRNBQKBNR)"));
  // Kind 0 reads the return to the start position as a new game, where kind 1 reports a takeback,
  // and then asks for confirmation.
  s.move("e4", "e2");
  ASSERT_TRUE(s.wait_log("NewGame(" + std::string(StartBoardText) + ")"));
  EXPECT_TRUE(s.confirm(0));
}

}  // namespace
