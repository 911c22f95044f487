/*
 * These tests drive one simulated desktop through the HeadlessTest fixture: they make windows,
 * queue or send messages, feed in mouse and close requests, and compare what the windows received.
 * Input and posted messages wait until pump() or peek_message() takes them, while send_message()
 * reaches the window before it returns. Most tests therefore pump once after making their windows,
 * so that messages from creation don't mix with those under test. The received list is cleared
 * after that pump wherever a test counts entries in it.
 */
#include "support/HeadlessFixture.h"

using namespace platform;

TEST_F(HeadlessTest, MessagePaintComesAfterEveryOtherWaitingMessage)
{
    Handle window = make_window(Rect::from_size(10, 10, 200, 100));
    pump();
    invalidate(window);
    post_message(window, msg::COMMAND, 7);
    post_message(window, msg::COMMAND, 8);
    Message message;
    std::vector<uint16_t> order;
    // The loop ends only when nothing is waiting, so the expected list also proves that one
    // invalidation gives a single paint.
    while (peek_message(message, 0, true)) {
        // Commands are recorded by their wparam, to tell the two apart, and anything else by its
        // id, so a stray message would show up in the list.
        order.push_back(message.id == msg::COMMAND ? message.wparam : message.id);
        dispatch_message(message);
    }
    EXPECT_EQ(order, (std::vector<uint16_t> { 7, 8, msg::PAINT }));
}

TEST_F(HeadlessTest, MessageFilterSeesOnlyTheWindowAndItsDescendants)
{
    Handle first = make_window(Rect::from_size(10, 10, 200, 100));
    Handle second = make_window(Rect::from_size(300, 10, 200, 100));
    Handle child = create_window("plain", "", style::VISIBLE, Rect::from_size(5, 5, 20, 20), second, 3);
    pump();
    post_message(first, msg::COMMAND, 1);
    post_message(child, msg::COMMAND, 2);
    post_message(second, msg::COMMAND, 3);
    Message message;
    // The filter skips the older message of the first window and takes the child's, which was
    // posted before its parent's: the order of posting holds within the filtered windows.
    ASSERT_TRUE(peek_message(message, second, true));
    EXPECT_EQ(message.window, child);
    ASSERT_TRUE(peek_message(message, second, true));
    EXPECT_EQ(message.wparam, 3);
    // Message 1 is still queued here; the filter hides it and does not drop it, as the unfiltered
    // peek below shows.
    EXPECT_FALSE(peek_message(message, second, true));
    ASSERT_TRUE(peek_message(message, 0, false));
    EXPECT_EQ(message.window, first);
    ASSERT_TRUE(peek_message(message, 0, true)) << "peeking without removal leaves the message";
    EXPECT_EQ(message.wparam, 1);
}

TEST_F(HeadlessTest, MessageSendRunsAtOncePostWaits)
{
    Handle window = make_window(Rect::from_size(10, 10, 200, 100));
    pump();
    clear_received();
    post_message(window, msg::COMMAND, 1);
    EXPECT_TRUE(received(msg::COMMAND).empty());
    // The message sent second arrives first: the list holds 2 now, and 1 joins it only at the
    // pump.
    send_message(window, msg::COMMAND, 2);
    ASSERT_EQ(received(msg::COMMAND).size(), 1u);
    EXPECT_EQ(received(msg::COMMAND)[0].wparam, 2);
    pump();
    ASSERT_EQ(received(msg::COMMAND).size(), 2u);
    EXPECT_EQ(received(msg::COMMAND)[1].wparam, 1);
}

TEST_F(HeadlessTest, MessageStaleHandleIsRefused)
{
    Handle window = make_window(Rect::from_size(10, 10, 200, 100));
    // The context has to be taken while the window lives, so that the test can use it after the
    // window is gone.
    Handle context = get_dc(window);
    destroy_window(window);
    Handle replacement = make_window(Rect::from_size(10, 10, 200, 100));
    EXPECT_NE(replacement, window) << "a freed handle is not handed out again at once";
    EXPECT_FALSE(is_window(window));
    EXPECT_FALSE(post_message(window, msg::COMMAND));
    EXPECT_EQ(send_message(window, msg::COMMAND), 0);
    EXPECT_EQ(SetTextColor(context, rgb(1, 2, 3)), 0u) << "the old context went with its window";
    Handle pen = CreatePen(pen_style::SOLID, 1, 0);
    // The pen stands in the context's place, so a valid handle of the wrong kind must be refused
    // just as an unknown one is.
    EXPECT_EQ(SelectObject(pen, pen), 0) << "a pen is not a drawing context";
    EXPECT_FALSE(is_window(pen));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "deleted twice";
    EXPECT_FALSE(DeleteObject(GetStockObject(stock::WHITE_BRUSH))) << "stock objects stay";
}

// Handles rise through the whole 16-bit range and wrap; a number the table
// has not reached yet is as unknown as a freed one.
TEST_F(HeadlessTest, HandlesRiseWrapAndRefuseNumbersNotYetGiven)
{
    // These two checks must come before the loop, whose 70000 pens carry the numbering past both
    // values.
    EXPECT_FALSE(DeleteObject(Handle(65000))) << "far past every handle given so far";
    EXPECT_FALSE(is_window(Handle(65535)));
    Handle first = CreatePen(pen_style::SOLID, 1, 0);
    Handle kept = CreatePen(pen_style::SOLID, 1, rgb(1, 2, 3));
    Handle last = first;
    bool wrapped = false;
    // 70000 exceeds the 65536 values of a 16-bit handle, so the numbers must wrap even though each
    // pen is deleted at once and few are alive together.
    for (int made = 0; made < 70000; ++made) {
        Handle pen = CreatePen(pen_style::SOLID, 1, 0);
        ASSERT_NE(pen, 0) << "pen " << made;
        ASSERT_NE(pen, kept) << "a live handle is never handed out again";
        // A handle lower than the one before it can only mean that the numbering started again
        // from the low end.
        wrapped = wrapped || pen < last;
        last = pen;
        ASSERT_TRUE(DeleteObject(pen));
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(DeleteObject(kept)) << "the pen kept through the wrap is still itself";
    EXPECT_TRUE(DeleteObject(first));
}

TEST_F(HeadlessTest, MessageCloseRequestReachesOnlyWindowsWithASystemMenu)
{
    Handle with_menu = make_window(Rect::from_size(10, 10, 200, 100));
    // The explicit style names a caption but no system menu, which is the difference under test.
    Handle without = make_window(Rect::from_size(300, 10, 200, 100), style::CAPTION | style::VISIBLE);
    pump();
    clear_received();
    backend().request_close(with_menu);
    backend().request_close(without);
    pump();
    auto closes = received(msg::CLOSE);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].window, with_menu);
}

TEST_F(HeadlessTest, MessageMouseGoesToTheDeepestChildInItsOwnCoordinates)
{
    Handle window = make_window(Rect::from_size(100, 100, 200, 100));
    Handle child = create_window("plain", "", style::VISIBLE, Rect::from_size(10, 20, 50, 30), window, 9);
    pump();
    clear_received();
    // The inner area starts at (1, 21) of the outer rectangle.
    backend().click(100 + 1 + 10 + 4, 100 + 21 + 20 + 6);
    pump();
    auto downs = received(msg::LEFT_DOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, child);
    // The click lands at (115, 147). Taking off the window's corner (100, 100), the inner offset
    // (1, 21) and the child's corner (10, 20) leaves (4, 6).
    EXPECT_EQ(unpack_point(downs[0].lparam), (Point { 4, 6 }));
    EXPECT_EQ(GetDlgCtrlID(child), 9);
}

// A rest with nothing to do lasts until input comes, so an idle program is
// never woken; with work already waiting for the loop (a repaint, a posted
// message of the filter's windows) it only glances at the input.
TEST_F(HeadlessTest, MessageRestWaitsForInputAloneWhenNothingIsWaiting)
{
    Handle first = make_window(Rect::from_size(10, 10, 200, 100));
    Handle second = make_window(Rect::from_size(300, 10, 200, 100));
    pump();
    rest();
    EXPECT_EQ(backend().last_rest_milliseconds(), Backend::NO_TIMEOUT) << "nothing waits";
    invalidate(first);
    rest();
    EXPECT_EQ(backend().last_rest_milliseconds(), 0) << "a repaint waits";
    rest(second);
    EXPECT_EQ(backend().last_rest_milliseconds(), Backend::NO_TIMEOUT) << "the repaint is another window's";
    // The repaint must be gone before the next step, or it would be a second reason for a short
    // rest.
    pump();
    post_message(second, msg::COMMAND, 1);
    rest(second);
    EXPECT_EQ(backend().last_rest_milliseconds(), 0) << "a message for the filter's window waits";
    rest(first);
    EXPECT_EQ(backend().last_rest_milliseconds(), Backend::NO_TIMEOUT) << "the message is another window's";
}
