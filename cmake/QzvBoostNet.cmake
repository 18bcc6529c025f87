# Boost.Asio and Boost.Beast in separate compilation: their non-template code (Asio's services and
# OpenSSL engine, Beast's deflate, base64, SHA-1 and parsers) compiles once, into qzv_boost_net,
# instead of inline into every translation unit that includes them, which was most of the cost of
# the network libraries, their tests and the test hub. Whatever includes Asio or Beast links
# qzv_boost_net, which hands the definitions on, so that every such unit sees the same
# declarations (a program pulls in the OpenSSL code only when it uses Asio's SSL).
find_package(Boost 1.81 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
set(boost_net_sources "")
foreach(unit IN ITEMS "asio:boost/asio/impl/src.hpp" "asio_ssl:boost/asio/ssl/impl/src.hpp"
                      "beast:boost/beast/src.hpp")
    string(REPLACE ":" ";" unit "${unit}")
    list(GET unit 0 stem)
    list(GET unit 1 header)
    set(source "${PROJECT_BINARY_DIR}/boost-net/${stem}.cpp")
    file(WRITE "${source}.in"
         "// Written by cmake/QzvBoostNet.cmake: the separately compiled code of Boost.\n"
         "#include <${header}>\n")
    configure_file("${source}.in" "${source}" COPYONLY)
    list(APPEND boost_net_sources "${source}")
endforeach()
add_library(qzv_boost_net STATIC ${boost_net_sources})
target_link_libraries(qzv_boost_net PUBLIC Boost::headers OpenSSL::SSL OpenSSL::Crypto
                                           Threads::Threads)
target_compile_definitions(qzv_boost_net PUBLIC BOOST_ASIO_SEPARATE_COMPILATION
                                                BOOST_BEAST_SEPARATE_COMPILATION)
