#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PulseClient;
struct pa_client_info;
struct pa_context;
struct pa_operation;
struct pa_sink_info;
struct pa_sink_input_info;

// Which other program of ours plays on an output of the sound server now,
// as the server tells: a stream there that is not corked, of a connection
// that carries the mark of another process (PulseProcessMark). The server
// is asked again whenever a stream or a connection comes, goes or changes,
// so that the answer is at most a round trip behind; nothing here waits.
class OtherPlayers final : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kDefaultOutput = 0xFFFFFFFFu;

    explicit OtherPlayers(std::shared_ptr<PulseClient> client, QObject* parent = nullptr);
    ~OtherPlayers() override;
    OtherPlayers(const OtherPlayers&) = delete;
    OtherPlayers& operator=(const OtherPlayers&) = delete;

    // The output to watch: a sink's index, or kDefaultOutput for the
    // server's default one (where a new stream would play).
    void watch(std::uint32_t sink);
    // One that plays there, as "ovtone30 (proces 4242)"; nothing when none
    // does, or before the server has answered.
    const std::optional<std::string>& playing() const { return playing_; }
    // The server has answered since the connection was made.
    bool known() const { return known_; }

signals:
    // An answer came.
    void answered();

private:
    struct Client {
        std::uint32_t index;
        std::string name;
    };
    struct Stream {
        std::uint32_t client;
        std::uint32_t sink;
        bool corked;
    };

    void ask();
    void cancel();
    void oneDone();
    void conclude();
    static void OnClient(pa_context*, const pa_client_info* info, int eol, void* self);
    static void OnStream(pa_context*, const pa_sink_input_info* info, int eol, void* self);
    static void OnDefault(pa_context*, const pa_sink_info* info, int eol, void* self);

    std::shared_ptr<PulseClient> client_;
    std::uint32_t sink_ = kDefaultOutput;
    std::vector<pa_operation*> asked_;
    int pending_ = 0;
    bool askAgain_ = false;
    std::vector<Client> clients_;
    std::vector<Stream> streams_;
    std::uint32_t defaultSink_ = kDefaultOutput;
    std::optional<std::string> playing_;
    bool known_ = false;
};
