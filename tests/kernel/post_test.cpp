/*
 * Checks that WinPostMsg hands its four arguments unchanged to the sink installed with
 * host::SetPostSink and returns that sink's answer, or FALSE when none is installed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/kernel/post.h"

namespace {

struct Post {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1, mp2;
    bool operator==(const Post &) const = default;
};
std::vector<Post> posts;
BOOL answer = TRUE;

BOOL RecordPost(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    posts.push_back({hwnd, msg, mp1, mp2});
    return answer;
}

TEST(PostTest, GoesToTheInstalledSinkAndAnswersItsResultOrFailsWithoutOne) {
    posts.clear();
    EXPECT_EQ(host::SetPostSink(&RecordPost), nullptr);
    answer = TRUE;
    EXPECT_EQ(WinPostMsg(7, 0x24, MPFROMSHORT(1000), nullptr), TRUE);
    answer = FALSE;
    EXPECT_EQ(WinPostMsg(0, 0x29, nullptr, MPFROMLONG(5)), FALSE);
    // Removing the sink returns the one it replaces; the post after it must fail and leave posts
    // at two entries.
    EXPECT_EQ(host::SetPostSink(nullptr), &RecordPost);
    EXPECT_EQ(WinPostMsg(7, 0x24, nullptr, nullptr), FALSE);
    EXPECT_EQ(posts, (std::vector<Post>{{7, 0x24, MPFROMSHORT(1000), nullptr}, {0, 0x29, nullptr, MPFROMLONG(5)}}));
}

}  // namespace
