// The compiled bodies of Boost.Asio (with its TLS layer) and Boost.Beast. Every file that
// includes them is built with BOOST_ASIO_SEPARATE_COMPILATION and
// BOOST_BEAST_SEPARATE_COMPILATION, so their implementation is compiled here once.
#include <utility>  // g++ 12: must come before the first Asio header

#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
