#pragma once

// The settings every event websocket gets before its handshake, whatever stream it runs over:
// the upgrade request's "User-Agent" and session line, binary messages, the client's time-outs,
// and the longest message read (a header byte and the longest event payload).

#include "EventBroker/eb_websocketconnection.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream_base.hpp>

#include <string>
#include <utility>

template <class WebSocketStream>
void ConfigureEventWebSocket(WebSocketStream& ws, const std::string& userAgent,
                             const std::pair<std::string, std::string>& session) {
    namespace websocket = boost::beast::websocket;
    ws.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
    ws.set_option(websocket::stream_base::decorator(
        [userAgent, session](websocket::request_type& request) {
            request.set(boost::beast::http::field::user_agent, userAgent);
            if (!session.first.empty()) {
                request.set(session.first, session.second);
            }
        }));
    ws.read_message_max(std::size_t(EventMessageAssembler::kMaximumMessageSize) + 1);
    ws.binary(true);
}
