/*
 * Decodes a video with FFmpeg on a background thread and hands its pictures over through a short
 * queue guarded by a mutex. `Run` opens the stream, checks its tables and then pulls frames from a
 * `VideoReader`, a new one for each pass; `Offer` queues them and blocks while the queue is full.
 * The owner polls with `TakeDue`, which makes room again. An exception on the thread ends the
 * decoding and is kept as text for `Failure`.
 */
#include "engine/video/VideoDecoder.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/assets/Stream.h"
#include "engine/base/Error.h"
#include "engine/net/LocalAddress.h"
#include "engine/video/Mp4Tables.h"

namespace Vessa {
namespace {

constexpr std::size_t kFramesAhead = 4;
constexpr int kReadSize = 64 << 10;
// Stands in for the duration of a frame that does not state one.
constexpr double kUsualFrameSeconds = 1.0 / 30;
/// Playlists and the like would make the library open whatever files and addresses they name.
constexpr char kContainers[] = "mov,matroska,avi,flv,mpegts,ogg,gif";

template <auto release>
struct Release {
    template <class T>
    void operator()(T* object) const {
        // FFmpeg's freeing functions take the address of the pointer and null it, which here
        // touches just the deleter's own copy.
        release(&object);
    }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, Release<release>>;

// Freeing the context does not free its buffer. The buffer is taken from the context because the
// library may have replaced the one it was given.
void FreeInput(AVIOContext** input) {
    av_freep(&(*input)->buffer);
    avio_context_free(input);
}

// Results that are not negative pass through, so a call that returns an index can be wrapped in
// place.
int Check(int result) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw Error(reason);
}

std::unique_ptr<Stream> OpenStream(std::string_view address) {
    constexpr std::string_view kFileScheme = "file://";
    if (address.starts_with("jar:")) return std::make_unique<MemoryStream>(ReadLocalAddress(address));
    if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
    return std::make_unique<FileStream>(std::string(address));
}

// No exception may pass through the C library that calls this, so each becomes an error code. The
// end of the stream needs its own code, as a count of zero does not mean the end to FFmpeg.
int ReadStream(void* stream, std::uint8_t* buffer, int size) try {
    const std::size_t count = static_cast<Stream*>(stream)->Read({buffer, static_cast<std::size_t>(size)});
    return count == 0 ? AVERROR_EOF : static_cast<int>(count);
} catch (const std::exception&) {
    return AVERROR(EIO);
}

std::int64_t SeekStream(void* opaque, std::int64_t offset, int from) try {
    Stream& stream = *static_cast<Stream*>(opaque);
    // This asks for the length and must not move the stream.
    if (from & AVSEEK_SIZE) return stream.Length();
    from &= ~AVSEEK_FORCE;
    return stream.Seek(offset, from == SEEK_SET   ? SeekOrigin::Begin
                               : from == SEEK_CUR ? SeekOrigin::Current
                                                  : SeekOrigin::End);
} catch (const std::exception&) {
    return AVERROR(EIO);
}

/// One pass through a file's pictures.
class VideoReader {
public:
    explicit VideoReader(Stream& stream) {
        // An earlier pass, or the check of the tables, has used the same stream.
        stream.SetPosition(0);
        OpenContainer(stream);
        OpenCodec();
    }

    /// The frame without a picture comes last.
    VideoFrame Next() {
        // The codec may need several packets before it gives a picture, and may give several
        // pictures for one packet. So it is asked for a picture first, and fed only when it
        // answers EAGAIN.
        for (;;) {
            const int result = avcodec_receive_frame(codec_.get(), decoded_.get());
            if (result == 0) return {Stamp(), Convert()};
            if (result == AVERROR_EOF && !firstStamp_) throw Error("It has no pictures");
            // Its time is where the last picture ends, so that picture stays up for its full
            // duration.
            if (result == AVERROR_EOF) return {endTime_};
            if (result != AVERROR(EAGAIN)) Check(result);
            FeedCodec();
        }
    }

private:
    void OpenContainer(Stream& stream) {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kReadSize));
        input_.reset(avio_alloc_context(buffer, kReadSize, 0, &stream, &ReadStream, nullptr, &SeekStream));
        AVFormatContext* container = avformat_alloc_context();
        container->pb = input_.get();
        container->format_whitelist = av_strdup(kContainers);
        Check(avformat_open_input(&container, "", nullptr, nullptr));  // It frees the container when it fails.
        container_.reset(container);
        Check(avformat_find_stream_info(container, nullptr));
    }

    void OpenCodec() {
        const AVCodec* kind = nullptr;
        track_ =
            container_->streams[Check(av_find_best_stream(container_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &kind, 0))];
        codec_.reset(avcodec_alloc_context3(kind));
        Check(avcodec_parameters_to_context(codec_.get(), track_->codecpar));
        // Makes the codec refuse a picture with more pixels than a square of the largest side,
        // before room is made for it.
        codec_->max_pixels = std::int64_t{Picture::kMaxSize} * Picture::kMaxSize;
        Check(avcodec_open2(codec_.get(), kind, nullptr));
    }

    void FeedCodec() {
        // The packet is reused, so the data of the previous read has to be let go first.
        av_packet_unref(packet_.get());
        const int result = av_read_frame(container_.get(), packet_.get());
        if (result == AVERROR_EOF) {
            // An empty packet starts the draining: the codec gives out the pictures it still holds
            // and then reports the end.
            Check(avcodec_send_packet(codec_.get(), nullptr));
        } else if (Check(result); packet_->stream_index == track_->index) {
            // Packets of other tracks are passed over, and the loop in `Next` comes back for
            // another.
            Check(avcodec_send_packet(codec_.get(), packet_.get()));
        }
    }

    // Times count from the first picture's stamp. With a tick of 1/1000 second, a first stamp of
    // 500 and a next one of 540 lasting 40 ticks, the second picture is at 0.04 and ends at 0.08.
    // A picture without a stamp starts where the one before it ended. As this moves `endTime_` on,
    // it must run once per picture.
    double Stamp() {
        const double tick = av_q2d(track_->time_base);
        const std::int64_t stamp = decoded_->best_effort_timestamp;
        if (!firstStamp_) firstStamp_ = stamp;
        const double time = stamp == AV_NOPTS_VALUE ? endTime_ : static_cast<double>(stamp - *firstStamp_) * tick;
        const std::int64_t ticks = decoded_->pkt_duration;
        endTime_ = time + (ticks > 0 ? static_cast<double>(ticks) * tick : kUsualFrameSeconds);
        return time;
    }

    Picture Convert() {
        const int width = decoded_->width;
        const int height = decoded_->height;
        Picture picture = Picture::Filled(width, height, TextureFormat::RGBA32, 0);
        // The call either returns the old scaler or frees it and makes another, so ownership is
        // given up before it and taken back after.
        scaler_.reset(sws_getCachedContext(scaler_.release(), width, height,
                                           static_cast<AVPixelFormat>(decoded_->format), width, height, AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler_) throw Error("Its pixel format is not supported");
        constexpr int kUnchanged = 1 << 16;
        const int* coefficients = sws_getCoefficients(decoded_->colorspace);
        sws_setColorspaceDetails(scaler_.get(), coefficients, decoded_->color_range == AVCOL_RANGE_JPEG, coefficients,
                                 1, 0, kUnchanged, kUnchanged);

        // The scaler needs padded rows, and writes them from the top down.
        if (converted_->width != width || converted_->height != height) av_frame_unref(converted_.get());
        Check(sws_scale_frame(scaler_.get(), converted_.get(), decoded_.get()));
        const std::size_t rowSize = static_cast<std::size_t>(width) * picture.BytesPerPixel();
        for (int row = 0; row < height; ++row) {
            // Rows are copied singly because the padded ones may be longer than `rowSize`, and in
            // reverse, as the picture starts with its bottom row: of 4 rows, row 0 lands in row 3.
            std::memcpy(&picture.pixels[(height - 1 - row) * rowSize],
                        converted_->data[0] + row * converted_->linesize[0], rowSize);
        }
        return picture;
    }

    // Members are destroyed from the last to the first, so the container is closed before the
    // input that it reads through is freed.
    Owned<AVIOContext, FreeInput> input_;
    Owned<AVFormatContext, avformat_close_input> container_;
    Owned<AVCodecContext, avcodec_free_context> codec_;
    Owned<AVPacket, av_packet_free> packet_{av_packet_alloc()};
    Owned<AVFrame, av_frame_free> decoded_{av_frame_alloc()};
    Owned<AVFrame, av_frame_free> converted_{av_frame_alloc()};
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler_{nullptr, &sws_freeContext};
    const AVStream* track_ = nullptr;
    std::optional<std::int64_t> firstStamp_;
    double endTime_ = 0;
};

}  // namespace

VideoDecoder::VideoDecoder(std::string address) {
    static std::once_flag silenced;
    // The log level holds for the whole process, so it is set once.
    std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);
    // The thread starts when the other members are ready. Being the last member, it is also
    // destroyed first, which requests the stop and joins it while the queue and mutex still exist.
    thread_ = std::jthread([this, address = std::move(address)](const std::stop_token& stop) { Run(address, stop); });
}

bool VideoDecoder::HasFrame() const {
    const std::lock_guard lock(mutex_);
    return !frames_.empty();
}

std::optional<VideoFrame> VideoDecoder::TakeDue(double time) {
    const std::lock_guard lock(mutex_);
    if (frames_.empty() || frames_.front().time > time) return std::nullopt;
    VideoFrame frame = std::move(frames_.front());
    frames_.pop_front();
    hasRoom_.notify_one();
    return frame;
}

std::string VideoDecoder::Failure() const {
    const std::lock_guard lock(mutex_);
    // Held back until the queue is empty, so that pictures decoded before the failure are still
    // shown.
    return frames_.empty() ? failure_ : std::string();
}

void VideoDecoder::Run(const std::string& address, const std::stop_token& stop) {
    try {
        const std::unique_ptr<Stream> stream = OpenStream(address);
        CheckMp4Tables(*stream);
        std::optional<VideoReader> reader;
        while (!stop.stop_requested()) {
            if (!reader) reader.emplace(*stream);
            VideoFrame frame = reader->Next();
            // Has to be looked at before the frame is moved away. Without a reader, the next round
            // starts the video over.
            if (!frame.picture) reader.reset();
            Offer(std::move(frame), stop);
        }
    } catch (const std::exception& error) {
        const std::lock_guard lock(mutex_);
        failure_ = error.what();
        opening_.reset();
    }
}

void VideoDecoder::Offer(VideoFrame frame, const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    frames_.push_back(std::move(frame));
    opening_.reset();
    // The frame goes in before the wait, so at most `kFramesAhead` are queued. A stop request also
    // ends the wait; otherwise the join would hang on a full queue.
    hasRoom_.wait(lock, stop, [&] { return frames_.size() < kFramesAhead; });
}

}  // namespace Vessa
