/*
 * Checks the way from a delivered byte buffer into CaptureBuf and on into the two channel arrays.
 * A delivery stores 16-bit samples and sets CaptureCount; the split functions then take odd
 * entries as left and even ones as right. They produce CaptureCount entries per channel, twice the
 * frames delivered, so their reads run beyond the block.
 */
#include "MeasureFixture.h"

using namespace duoscope;

TEST_F(MeasureTest, DeliveryStoresSignExtendedSamplesAndNamesTheSecondOfAFrameLeft) {
    std::vector<unsigned char> bytes(2 * 2 * kFrames);
    // Low byte first: 00 80 is -32768 and FF 7F is 32767.
    const unsigned char head[] = {0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF, 0x01, 0x00};
    std::copy(std::begin(head), std::end(head), bytes.begin());

    EXPECT_FALSE(DeliverBytes(bytes)); // declines the buffer: the burst ends
    EXPECT_EQ(s.CaptureCount, 16000);
    const std::int32_t expected[] = {-32768, 32767, -1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.CaptureBuf[static_cast<std::size_t>(i)], expected[i]) << i;

    SplitLeftChannel(s);
    SplitRightChannel(s);
    EXPECT_EQ(s.RightSamples[0], -32768);
    EXPECT_EQ(s.LeftSamples[0], 32767);
    EXPECT_EQ(s.RightSamples[1], -1);
    EXPECT_EQ(s.LeftSamples[1], 1);
}

TEST_F(MeasureTest, SplitTakesCaptureCountEntriesReachingPastTheBlock) {
    s.CaptureBuf[16000] = 7;
    s.CaptureBuf[16001] = 9;
    Frames f;
    f.left[kFrames - 1] = 5;
    Deliver(f);
    EXPECT_EQ(s.CaptureBuf[16000], 7); // past the block: never written

    SplitLeftChannel(s);
    SplitRightChannel(s);
    EXPECT_EQ(s.LeftSamples[7999], 5);
    // Left entry i comes from CaptureBuf[2i + 1], so entry 8000 reads 16001, the first left sample
    // past the block.
    EXPECT_EQ(s.LeftSamples[8000], 9);
    EXPECT_EQ(s.RightSamples[8000], 7);
}

TEST_F(MeasureTest, BeforeTheFirstDeliveryTheSplitReadsZerosPastTheCaptureArray) {
    ASSERT_EQ(s.CaptureCount, 32000);
    s.CaptureBuf[44099] = 5;
    s.CaptureBuf[44098] = 4;
    s.LeftSamples[22050] = 8;
    s.LeftSamples[31999] = 8;
    s.LeftSamples[32000] = 8;

    SplitLeftChannel(s);
    SplitRightChannel(s);
    // Entry 22049 reads index 44099; later entries up to the count become zero.
    EXPECT_EQ(s.LeftSamples[22049], 5);
    EXPECT_EQ(s.RightSamples[22049], 4);
    EXPECT_EQ(s.LeftSamples[22050], 0);
    EXPECT_EQ(s.LeftSamples[31999], 0);
    EXPECT_EQ(s.LeftSamples[32000], 8); // beyond the count: untouched
}

TEST_F(MeasureTest, AnOversizedBufferKeepsWhatTheCaptureArrayHolds) {
    // Five samples more than the array holds; bytes 01 01 make 0x0101.
    std::vector<unsigned char> bytes(2 * kArraySize + 10, 0x01);
    EXPECT_FALSE(DeliverBytes(bytes));
    EXPECT_EQ(s.CaptureCount, kArraySize);
    EXPECT_EQ(s.CaptureBuf[kArraySize - 1], 0x0101);
}
