/*
 * Encodes a short H.264 film into an MP4 file and returns its bytes. For each time stamp, Paint
 * fills one reused frame, the given colour above and white below, and Encode moves finished
 * packets to the container. The last Encode, without a frame, must come before the trailer, or
 * pictures still held by the codec would be missing.
 */
#include "support/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/base/ScopeExit.h"
#include "engine/platform/Files.h"
#include "support/TestSupport.h"

namespace {

constexpr AVRational kFrameTime{1, 10};

/// By ITU-R BT.601, in the limited range.
std::array<float, 3> ToYuv(Color color) {
    // Channels run from 0 to 1: white gives a luma of 16 + 65.481 + 128.553 + 24.966 = 235 and 128
    // for both chroma values.
    return {16 + 65.481f * color.r + 128.553f * color.g + 24.966f * color.b,
            128 - 37.797f * color.r - 74.203f * color.g + 112 * color.b,
            128 + 112 * color.r - 93.786f * color.g - 18.214f * color.b};
}

void Paint(AVFrame& frame, Color upper) {
    // The codec may still refer to the buffer of the previous picture, which painting in place
    // would change.
    av_frame_make_writable(&frame);
    for (int plane = 0; plane < 3; ++plane) {
        // Chroma planes have half the rows, so each plane is split at its own middle: 64 rows at
        // 32, 32 rows at 16.
        const int rows = plane == 0 ? frame.height : frame.height / 2;
        for (int row = 0; row < rows; ++row) {
            const float value = ToYuv(row < rows / 2 ? upper : Color::white)[plane];
            std::fill_n(frame.data[plane] + row * frame.linesize[plane], frame.linesize[plane],
                        static_cast<std::uint8_t>(std::lround(value)));
        }
    }
}

/// No frame flushes the codec.
void Encode(AVCodecContext* codec, const AVFrame* frame, AVFormatContext* container) {
    avcodec_send_frame(codec, frame);
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        packet->duration = 1;
        // The muxer may set another time base when it writes the header: at 1/10240, tick 3
        // becomes 3072.
        av_packet_rescale_ts(packet, kFrameTime, container->streams[0]->time_base);
        av_interleaved_write_frame(container, packet);
    }
    av_packet_free(&packet);
}

}  // namespace

std::string VideoFile(const std::vector<Color>& colors, int framesEach, int width, int height) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* container = nullptr;
    avformat_alloc_output_context2(&container, nullptr, "mp4", nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_H264));
    AVFrame* frame = av_frame_alloc();
    const ScopeExit release([&] {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_free_context(container);
    });

    frame->width = codec->width = width;
    frame->height = codec->height = height;
    frame->format = codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = kFrameTime;
    codec->thread_count = 1;
    // MP4 keeps the codec's parameter sets in its header. The flag must be set before
    // avcodec_open2, which prepares the data that the stream copies afterwards.
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, nullptr, nullptr) < 0) throw Error("There is no H.264 encoder");
    avcodec_parameters_from_context(avformat_new_stream(container, nullptr)->codecpar, codec);
    av_frame_get_buffer(frame, 0);

    const TempFolder folder;
    const std::string path = folder / "video";
    avio_open(&container->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (avformat_write_header(container, nullptr) < 0) throw Error("The video cannot be written");
    for (frame->pts = 0; frame->pts < std::ssize(colors) * framesEach; ++frame->pts) {
        // With 5 frames each, time stamp 7 takes colour 1.
        Paint(*frame, colors[frame->pts / framesEach]);
        Encode(codec, frame, container);
    }
    Encode(codec, nullptr, container);
    av_write_trailer(container);
    // Closing writes out what is still buffered, so it must precede the read.
    avio_closep(&container->pb);
    return std::string(AsText(Files::Read(path)));
}
